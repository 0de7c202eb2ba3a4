// The Records panel of the home screen: the best runs, the best daily results and the
// statistics, a page each (RecordsUI).
#pragma once

#include "engine/core/GameObject.h"

namespace scenes {

// Builds the panel, hidden, under `parent`; OpenRecordsPanel shows it on its first page.
engine::GameObject* MakeRecordsPanel(engine::Transform* parent);
void OpenRecordsPanel(engine::GameObject* panel);

}  // namespace scenes
