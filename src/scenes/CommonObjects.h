// The objects every scene holds, made by one function that each scene builder calls. A new scene
// gets the camera, the wallet, the back key's exit prompt and the fader by calling it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "shell/Music.h"

namespace scenes {

// Makes, in this order:
// - the main camera;
// - the process-wide objects where none is live yet (the first scene makes them, they survive
//   later loads): SoundManager, the background (MainBG), the wallet button (Wallter_Button), the
//   apple counter with GeneralFunction, GameMaster and the music player (Music);
// - the scene's SceneMusic, which asks for `track` when the scene starts (a track already
//   playing plays on, another crossfades in);
// - the scene's own BTC_Manager, which keeps the wallet balance, and GameConfig;
// - the scene's HUD canvas `hudName`, which `makePanels` fills with the scene's own panels;
// - over those panels, in the same canvas, the toast (its centre at `toastHeight` of the screen's
//   height from the bottom) and the fader.
void MakeCommonObjects(const std::string& hudName, float toastHeight,
                       const std::function<void(engine::GameObject& hud)>& makePanels,
                       Music::Type track = Music::Type::MainMusic);

}  // namespace scenes
