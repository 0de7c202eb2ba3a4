// Coins flying to a counter: a burst of items pops up at a start point, waits a random moment,
// flies along a bent path to the end point and shrinks away there. Positions are world positions;
// everything runs on unscaled time.
#pragma once

#include <functional>

#include "economy/RewardEffectType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

class RewardEffect : public engine::Component {
 public:
  // One flying item (a picture); set up with the scene.
  engine::Template item;

  // Makes the items (children of this object) and starts their flights. The callback, if any,
  // runs once before Show returns: the payment happens as the items begin to move.
  void Show(RewardEffectType type, engine::Vector2 startPos, engine::Vector2 endPos,
            const std::function<void()>& callBack);
};
