// The layer the reward coins fly in, from a stuck knife to the wallet button (RewardEffect).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Makes "RewardEffect" over the whole of `parent` (the game screen's HUD canvas).
engine::GameObject* MakeRewardFly(engine::Transform* parent);

}  // namespace scenes
