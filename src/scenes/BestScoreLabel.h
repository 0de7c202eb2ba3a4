// The best score on the home screen, under the title.
#pragma once

#include "engine/Transform.h"
#include "engine/UI.h"

namespace scenes {

// Makes the label "Best" under `parent` (the home screen's HUD), showing the stored best score.
engine::TextLabel* MakeBestScoreLabel(engine::Transform* parent);

}  // namespace scenes
