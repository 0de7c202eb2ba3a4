// Builds the scenes of the game from the content data.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "shell/SceneNames.h"

namespace scenes {

// Registers the game's scenes with an engine that has none yet, in build order: the home scene
// (kHomeSceneBuildIndex), then the game scene (kGameSceneBuildIndex).
void RegisterScenes(engine::Engine& engine);

// Builds the game scene into the active scene: the log, the knife, the HUD, the continue offer
// and the game-over view around the run controller (GamePlayManager).
void BuildGameScene(engine::Scene& scene);

}  // namespace scenes
