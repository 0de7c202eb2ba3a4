// The cash-out form over a dimmed screen (WithdrawalPanel): both balance figures, the e-mail
// field "Email", the message line, "Cash" to submit and "CloseCashOut". A completed cash-out is
// also confirmed in a dialog. The back key closes the form.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Makes "CashOutPanel" under `parent` (the wallet's canvas), hidden.
engine::GameObject* MakeCashOutPanel(engine::Transform* parent);

}  // namespace scenes
