// The wallet button in the top-left corner, with the "+amount" line under it and the balance tip
// that pops out to its right. It lives for the whole process (Wallter_Button); a tap shows the
// tip and opens the wallet window, whose CashOut button opens the cash-out form. Both panels live
// in the button's canvas, so they travel with it across scenes.
#pragma once

#include "engine/core/GameObject.h"

namespace scenes {

// Makes the button's own canvas, drawn above the scene's HUD; the button is "Wallet".
engine::GameObject* MakeWalletButton();

}  // namespace scenes
