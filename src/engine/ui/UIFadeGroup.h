// An opacity and interaction switch over a subtree: everything on this object and below it is
// drawn with `alpha` multiplied in, and can be made untappable or see-through for taps as a whole
// (a fading popup, a locked panel). Only enabled groups count; groups nest by multiplying.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class FadeGroup : public Component {
 public:
  // 0..1; values outside are clamped where they are used.
  float alpha = 1.0f;
  // When false, the widgets below do not respond (they still catch taps if blocksRaycasts).
  bool interactable = true;
  // When false, taps pass through everything below as if it were not there.
  bool blocksRaycasts = true;

  // The product of the alphas of every enabled group on `go` and above it (1 without any). The
  // renderer multiplies this into the colours it draws.
  static float EffectiveAlpha(const GameObject* go);
  // False when an enabled group on `go` or above it is not interactable.
  static bool AllowsInteraction(const GameObject* go);
  // False when an enabled group on `go` or above it does not block raycasts.
  static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace engine
