/*
 * Covers the screen with an image while scenes change. GotoScene fades out, and when the timer
 * ends it raises the static cover flag and loads the scene; the scene-loaded handler then fades in
 * if the animator is in the out state. The flag is static so that it carries over to the next
 * fader's Awake.
 */
#include "shell/ScreenFader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Animator.h"
#include "engine/ui/UI.h"
#include "shell/CUtils.h"
#include "shell/StartupHooks.h"
#include "shell/Timer.h"

using namespace engine;

void ScreenFader::Awake() {
  instance = this;
  _coverNextScene = false;  // asked of the scene's fader, which is built by now
}

void ScreenFader::Start() {
  if (StartupHooks::startRemoteFetch) StartupHooks::startRemoteFetch(this);
}

void ScreenFader::OnEnable() {
  Ref<ScreenFader> self = this;
  _loadedHandler = Engine::Get().AddSceneLoaded([self](Scene&) {
    if (!self) return;
    auto* anim = self->gameObject()->GetComponent<Animator>();
    if (anim && anim->IsInState("ScreenFader_Out")) self->FadeIn();
  });
}

void ScreenFader::OnDisable() {
  // Current is tested because the engine may already be gone when the fader is disabled.
  if (Engine* e = Engine::Current()) e->RemoveSceneLoaded(_loadedHandler);
  _loadedHandler = 0;
}

void ScreenFader::SetCovering(bool on) {
  if (auto* img = gameObject()->GetComponent<Image>()) img->SetEnabled(on);
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
  if (auto* anim = gameObject()->GetComponent<Animator>()) anim->SetTrigger("fade_out");
  SetCovering(true);
  // Completion follows the realtime timer, not the animator, so DURATION has to match the fade's
  // length.
  Timer::ScheduleRealtime(this, DURATION, [onComplete] {
    if (onComplete) onComplete();
  });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
  if (auto* anim = gameObject()->GetComponent<Animator>()) anim->SetTrigger("fade_in");
  Ref<ScreenFader> self = this;
  Timer::ScheduleRealtime(this, DURATION, [self, onComplete] {
    // The image is switched off only after the fade-in has run; earlier would cut it short.
    if (self) self->SetCovering(false);
    if (onComplete) onComplete();
  });
}

void ScreenFader::GotoScene(int sceneIndex) {
  FadeOut([sceneIndex] {
    // Raised before the load so that the scene being built can read it through CoverRequested.
    _coverNextScene = true;
    CUtils::LoadScene(sceneIndex, false);
  });
}
