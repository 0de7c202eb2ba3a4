// The Achievements panel of the home screen: every achievement, locked or earned with its day
// (AchievementsUI).
#pragma once

#include "engine/core/GameObject.h"

namespace scenes {

// Builds the panel, hidden, under `parent`; OpenAchievementsPanel shows it read afresh.
engine::GameObject* MakeAchievementsPanel(engine::Transform* parent);
void OpenAchievementsPanel(engine::GameObject* panel);

}  // namespace scenes
