// The knife shop's panel (KnifeShop, economy): the grid of every knife in pages, the preview of
// the selected knife, the unlock counter, the two apple unlock buttons, the button that opens the
// video shop (ShopWindowPanel.h) and the close button. Also the shop's knife list and the grid
// cell both shops copy.
#pragma once

#include <vector>

#include "economy/ShopKnife.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace scenes {

// The knives of the shops in shop order: the default knife (index 0), then the shop's knives of
// the content data.
std::vector<ShopKnife> ShopKnifeList();

// A grid cell: ShopItem for the knife shop, ShopElement (with the video badge) for the video shop.
engine::Template MakeShopCellTemplate(bool videoShop);

// Makes the shop under `parent` (a scene's HUD), hidden, and over it the video shop's window
// that its free-knife button opens. Returns the shop's object.
engine::GameObject* MakeKnifeShopPanel(engine::Transform* parent);

}  // namespace scenes
