// Builds the scenes of the game from the content data.
#pragma once

#include "engine/Engine.h"
#include "shell/SceneNames.h"

namespace scenes {

// Registers the game's scenes with an engine that has none yet, in build order: the home scene
// (kHomeSceneBuildIndex), then the game scene (kGameSceneBuildIndex).
void RegisterScenes(engine::Engine& engine);

// The main camera both scenes look through.
void MakeCamera();

// The process-wide objects (sound, background, wallet button, apple label) where none is live.
void EnsureProcessWideObjects();

// Build the home scene and the game scene into the active scene.
void BuildHomeScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);

}  // namespace scenes
