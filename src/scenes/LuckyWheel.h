// The lucky wheel's window (RotaryTableWindow) over the dimmed home screen: the wheel
// with its eight sector labels and the pointer above it, a hint, the Go button and the close
// button.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Makes the window "LuckyWheel" over the whole of `parent` (the home screen's HUD), hidden; its
// controls are "Go" and "CloseWheel", its labels "Sector0".."Sector7".
engine::GameObject* MakeLuckyWheel(engine::Transform* parent);

}  // namespace scenes
