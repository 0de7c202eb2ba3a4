#include "scenes/Fader.h"

#include "engine/Animator.h"
#include "engine/UI.h"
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
  GameObject* fader = uib::Stretch("ScreenFader", parent);
  uib::AddImage(fader, "", kLayout.coverColor)->SetEnabled(false);
  auto* group = fader->AddComponent<FadeGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  auto* anim = fader->AddComponent<Animator>();
  anim->unscaledTime = true;
  anim->states = {{"ScreenFader_In", 0.0f}, {"ScreenFader_Out", 1.0f}};
  anim->transitions = {{"", "ScreenFader_Out", "fade_out", "", true, kLayout.fadeSeconds},
                       {"", "ScreenFader_In", "fade_in", "", true, kLayout.fadeSeconds}};
  fader->AddComponent<ScreenFader>();
  return fader;
}

}  // namespace scenes
