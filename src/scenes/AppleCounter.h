// The apple balance in the top-right corner. Its canvas carries GeneralFunction, which keeps the
// label up to date and handles the back key, for the whole process.
#pragma once

#include "engine/core/GameObject.h"

namespace scenes {

// Makes the counter's own canvas, drawn above the scene's HUD.
engine::GameObject* MakeAppleCounter();

}  // namespace scenes
