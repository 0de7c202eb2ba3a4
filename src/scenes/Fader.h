// The scene fader: a full-screen cover that fades out before a load by build index and fades
// the next scene in (ScreenFader). Starting it also starts the remote value fetch.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Makes "ScreenFader" over the whole of `parent` (a scene's HUD), clear and letting taps through
// until a fade starts.
engine::GameObject* MakeFader(engine::Transform* parent);

}  // namespace scenes
