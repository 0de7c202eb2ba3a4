// The two boss banners of the game screen, "BOSS FIGHT!" before a boss log and "BOSS DEFEATED!"
// after it. The run controller shows and hides them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

struct BossBanners {
  engine::GameObject* start = nullptr;  // "BossFightStart"
  engine::GameObject* end = nullptr;    // "BossFightEnd"
};

// Makes both banners under `parent` (the game screen's HUD canvas), hidden.
BossBanners MakeBossBanners(engine::Transform* parent);

}  // namespace scenes
