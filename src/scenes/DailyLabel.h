// The daily run's mark in the game's HUD: "DAILY" on the day's scored attempt, "PRACTICE" on a
// later one; nothing on a plain run.
#pragma once

#include "engine/core/Transform.h"

namespace scenes {

void MakeDailyLabel(engine::Transform* parent);

}  // namespace scenes
