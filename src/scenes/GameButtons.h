// The game scene's buttons, wired to the run controller: the shop and the settings (they open
// over the running game) and two share buttons (a screenshot of the screen as drawn).
#pragma once

#include "engine/core/Transform.h"
#include "gameplay/GamePlayManager.h"

namespace scenes {

void MakeGameButtons(engine::Transform* parent, GamePlayManager& gm);

}  // namespace scenes
