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

 private:
  int _loadedHandler = 0;
  void SetCovering(bool on);
};
