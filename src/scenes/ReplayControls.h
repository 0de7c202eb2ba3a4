// The controls over a replay playing in the game scene (gameplay/ReplayViewer.h): a strip with
// the progress bar, Pause, 1x, 2x, 4x and Exit. Made only for a replay; the run's Shop button
// goes meanwhile (a knife chosen while watching would change the run on screen).
#pragma once

#include "engine/core/Transform.h"

namespace scenes {

void MakeReplayControls(engine::Transform* hud);

}  // namespace scenes
