// The wallet window over a dimmed screen: the balance in dollars and in BTC (WalletWindow), a
// "CashOut" button that opens the cash-out form and "CloseWallet". The back key closes it too.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Makes "WalletWindow" under `parent` (the wallet's canvas), hidden. `cashOut` is the cash-out
// form the CashOut button opens.
engine::GameObject* MakeWalletWindow(engine::Transform* parent, engine::GameObject* cashOut);

}  // namespace scenes
