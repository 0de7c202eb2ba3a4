// The glide of the home screen's corner buttons into place when the screen opens.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class CornerSlide {
 public:
  // Moves `button` from where it stands to the world position of `marker` over `seconds`
  // (linear). Once there, a UI button also takes the marker's anchors and offset, so a later
  // layout (a window resized) keeps it in place.
  static void Glide(engine::Transform& button, engine::GameObject& marker, float seconds);
};
