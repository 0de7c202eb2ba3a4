// The home screen's menu: the title, the selected knife bobbing in the middle (still with reduced
// motion), the round buttons Play, Rate, Settings, Shop and Achievements and the wide Daily and
// Records, wired to the screen's controller (MainMenu) and the records' panels.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "shell/MainMenu.h"

namespace scenes {

// Makes the menu under `parent` (the home screen's HUD) and points `menu` at its knife picture.
// The HUD becomes a focus screen (engine/ui/UIFocus.h) with Play focused first.
void MakeHomeMenu(engine::Transform* parent, MainMenu& menu);
// The panels Records and Achievements open, made after the menu so that they cover it.
void SetHomePanels(engine::GameObject* records, engine::GameObject* achievements);
// The home screen's moving parts (the bobbing knife) follow the stored reduced-motion switch now;
// they read it when they start.
void FollowReducedMotion();

}  // namespace scenes
