// Slides the continue-offer window into place each time its object is shown: on enable, a linear
// 0.5 s tween of the window's local y to 0 (x kept); on disable, the window jumps to local
// (0, 1000). So from the second showing on it slides down from 1000 units above its resting
// place; the first showing starts from wherever the scene put it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AdsShowView : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kHiddenY = 1000.0f;

  // The panel of the continue offer; set in the scene.
  engine::Ref<engine::GameObject> window;

  void OnEnable() override;
  void OnDisable() override;
};
