// The toast: a banner across the screen that shows short messages one at a time (Toast), fading
// in and out.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Makes the banner "Toast" under `parent` (a scene's HUD), hidden until a message comes, its
// centre at `heightShare` of the screen's height from the bottom.
engine::GameObject* MakeToastBanner(engine::Transform* parent, float heightShare);

}  // namespace scenes
