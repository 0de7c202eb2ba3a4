// The continue offer that comes up when a knife strikes a knife: the score, a countdown pie and
// the choice between a video ("Watch") and the end of the run ("NoThanks"), on a window that
// slides in over the dimmed game (AdsShowView).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/GamePlayManager.h"

namespace scenes {

// Makes "ContinueOffer" under `parent` (the game screen's HUD canvas), hidden, wires its buttons
// to `gm` and points the offer references of `refs` at it.
engine::GameObject* MakeContinueOffer(engine::Transform* parent, GamePlayManager& gm,
                                      RunSceneRefs& refs);

}  // namespace scenes
