// The wallet button in the top-left corner, with the "+amount" line under it and the balance tip
// that pops out to its right. It lives for the whole process (Wallter_Button); a tap shows the
// tip.
#pragma once

#include "engine/GameObject.h"

namespace scenes {

// Makes the button's own canvas, drawn above the scene's HUD; the button is "Wallet".
engine::GameObject* MakeWalletButton();

}  // namespace scenes
