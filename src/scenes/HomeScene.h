// The home scene: the title, the menu that leads into the game, the best score and the settings
// panel, around the home screen's controller (MainMenu).
#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// Builds the home scene into the active scene.
void BuildHomeScene(engine::Scene& scene);

}  // namespace scenes
