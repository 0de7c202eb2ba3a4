// The best score on the home screen, under the title.
#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/UI.h"

namespace scenes {

// Makes the label "Best" under `parent` (the home screen's HUD), showing the stored best score.
engine::TextLabel* MakeBestScoreLabel(engine::Transform* parent);

}  // namespace scenes
