// The toast: a banner near the bottom of the screen that shows short messages one at a time
// (Toast), fading in and out.
#pragma once

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace scenes {

// Makes the banner "Toast" under `parent` (a scene's HUD), hidden until a message comes.
engine::GameObject* MakeToastBanner(engine::Transform* parent);

}  // namespace scenes
