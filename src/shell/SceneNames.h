// The game's two scenes: the names they are loaded by and their build indexes (the order the
// scene setup registers them in). Everything that loads a scene names it through these.
#pragma once

namespace scenes {

inline constexpr const char* kHomeScene = "HomeScene";
inline constexpr const char* kGameScene = "GameScene";

inline constexpr int kHomeSceneBuildIndex = 0;
inline constexpr int kGameSceneBuildIndex = 1;

}  // namespace scenes
