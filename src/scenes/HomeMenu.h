// The home screen's menu: the title, the selected knife bobbing in the middle, and the round
// buttons Play, Rate, Settings and Shop, wired to the screen's controller (MainMenu).
#pragma once

#include "engine/Transform.h"
#include "shell/MainMenu.h"

namespace scenes {

// Makes the menu under `parent` (the home screen's HUD) and points `menu` at its knife picture.
void MakeHomeMenu(engine::Transform* parent, MainMenu& menu);

}  // namespace scenes
