// A full-screen fade around scene loads by build index: out before the load, in after it.
// When it starts it also starts the remote value fetch.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ScreenFader : public engine::Component {
 public:
  static inline engine::Ref<ScreenFader> instance;
  static constexpr float DURATION = 0.37f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void FadeOut(std::function<void()> onComplete = {});
  void FadeIn(std::function<void()> onComplete = {});
  void GotoScene(int sceneIndex);
  // Whether the scene being built was reached through GotoScene's fade-out: its fader should then
  // start covered, in "ScreenFader_Out", so the load ends in a fade-in, not a hard cut. The next
  // fader to wake clears it.
  static bool CoverRequested() { return _coverNextScene; }

 private:
  static inline bool _coverNextScene = false;
  int _loadedHandler = 0;
  void SetCovering(bool on);
};
