// The gift button in the top-right corner (Right_Button) with its countdown under it, and the
// dark screen with the burst of stars that a payout shows for two seconds.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "shell/MainMenu.h"

namespace scenes {

// Makes the button "Gift" and its label "GiftLabel" under `parent` (the home screen's HUD), then
// the dark screen "GiftBlackScreen" over what `parent` holds so far; `menu` hides the same dark
// screen.
engine::GameObject* MakeGiftButton(engine::Transform* parent, MainMenu& menu);

}  // namespace scenes
