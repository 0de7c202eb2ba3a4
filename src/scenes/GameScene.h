// Builds the scenes of the game from the content data.
#pragma once

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace scenes {

inline constexpr const char* kHomeScene = "HomeScene";
inline constexpr const char* kGameScene = "GameScene";

// Registers the game's scenes with the engine, in build order.
void RegisterScenes(engine::Engine& engine);

// The main camera both scenes look through.
void MakeCamera();

// The toast banner of a scene, under `parent` (a scene's HUD); hidden until a message comes.
void MakeToast(engine::Transform* parent);

// The process-wide objects (sound, background, wallet button, apple label) where none is live.
void EnsureProcessWideObjects();

// Build the home scene (build index 0) and the game scene (index 1) into the active scene.
void BuildHomeScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);

}  // namespace scenes
