// The game screen's HUD: the play area that throws the knife, the stage label with its five
// stage icons (the last one the boss), the run's score ("RunScore") left of the icons, and the
// knife counter in the bottom-left corner.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"

namespace scenes {

// What the run controller drives.
struct GameHud {
  engine::TextLabel* stageLabel = nullptr;
  engine::TextLabel* score = nullptr;
  std::vector<engine::Ref<engine::Image>> stageIcons;
};

// Makes the HUD under `parent` (the game screen's HUD canvas), coloured with the content's stage
// colours; the knife counter wires itself.
GameHud MakeGameHud(engine::Transform* parent);

}  // namespace scenes
