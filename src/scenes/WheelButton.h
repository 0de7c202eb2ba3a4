// The lucky wheel's button on the left of the home screen (Left_Button): a small wheel that
// spins on it, with its shadow; it glides in from the left edge when the screen opens.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Makes the button "Wheel" under `parent` (the home screen's HUD); a tap shows `window`.
engine::GameObject* MakeWheelButton(engine::Transform* parent, engine::GameObject* window);

}  // namespace scenes
