// The home screen's menu: the title, the selected knife bobbing in the middle (still with reduced
// motion), and the round buttons Play, Rate, Settings and Shop, wired to the screen's controller
// (MainMenu).
#pragma once

#include "engine/core/Transform.h"
#include "shell/MainMenu.h"

namespace scenes {

// Makes the menu under `parent` (the home screen's HUD) and points `menu` at its knife picture.
// The HUD becomes a focus screen (engine/ui/UIFocus.h) with Play focused first.
void MakeHomeMenu(engine::Transform* parent, MainMenu& menu);
// The home screen's moving parts (the bobbing knife) follow the stored reduced-motion switch now;
// they read it when they start.
void FollowReducedMotion();

}  // namespace scenes
