// The video shop's window (ShopWindow, economy): a title banner that drops in from the top, the
// knife grid in pages where each locked knife carries a video badge, and a lower panel with the
// preview of the selected knife and the close button; the grid and the lower panel slide in
// from the left. The window's object is inactive until the knife shop's free-knife button
// activates it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

engine::GameObject* MakeShopWindowPanel(engine::Transform* parent);

}  // namespace scenes
