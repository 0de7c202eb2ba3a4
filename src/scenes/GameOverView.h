// The game-over view: the score, the stage reached, a "NEW BEST!" badge, and the buttons
// "Restart" (a fresh run) and "Home" (the home screen), over the dimmed game.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/GamePlayManager.h"

namespace scenes {

// Makes "GameOverView" under `parent` (the game screen's HUD canvas), hidden, wires its buttons
// to `gm` and points the game-over references of `refs` at it.
engine::GameObject* MakeGameOverView(engine::Transform* parent, GamePlayManager& gm,
                                     RunSceneRefs& refs);

}  // namespace scenes
