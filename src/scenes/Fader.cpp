#include "scenes/Fader.h"

#include "engine/tween/Animator.h"
#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"
#include "shell/ScreenFader.h"

using namespace engine;

namespace scenes {

namespace {

// The cover covers the whole parent; its colour at full cover, and the fade time in seconds.
struct Layout {
  Color coverColor = Color::FromBytes(16, 18, 28);
  float fadeSeconds = ScreenFader::DURATION;
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeFader(Transform* parent) {
  // After a fade-out (Reset progress) the new scene starts covered and fades in.
  const bool covered = ScreenFader::CoverRequested();
  GameObject* fader = uib::Stretch("ScreenFader", parent);
  uib::AddImage(fader, "", kLayout.coverColor)->SetEnabled(covered);
  auto* group = fader->AddComponent<FadeGroup>();
  group->alpha = covered ? 1.0f : 0.0f;
  group->blocksRaycasts = false;
  auto* anim = fader->AddComponent<Animator>();
  anim->unscaledTime = true;
  anim->states = {{"ScreenFader_In", 0.0f}, {"ScreenFader_Out", 1.0f}};
  anim->entryState = covered ? "ScreenFader_Out" : "ScreenFader_In";
  anim->transitions = {{"", "ScreenFader_Out", "fade_out", "", true, kLayout.fadeSeconds},
                       {"", "ScreenFader_In", "fade_in", "", true, kLayout.fadeSeconds}};
  fader->AddComponent<ScreenFader>();
  return fader;
}

}  // namespace scenes
