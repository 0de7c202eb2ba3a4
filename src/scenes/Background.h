// The coloured background behind everything, with the ring that grows out in the next colour
// when a stage is cleared. It lives for the whole process (MainBG).
#pragma once

#include "engine/core/GameObject.h"

namespace scenes {

// Makes the background's own canvas, drawn below every other one.
engine::GameObject* MakeBackground();

}  // namespace scenes
