// The dialogs of a scene: DialogController with the templates of its kinds (YesNo: a question
// with "Yes" and "No"; Ok: a message with "Ok"), and the dimming layer behind them
// (DialogOverlay). Each dialog shown is a canvas of its own above the HUD and the wallet.
#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace scenes {

// Makes "DialogController" and the overlay's canvas "DialogOverlay" in the active scene.
engine::GameObject* MakeDialogs();

// Shows an Ok dialog with `title` and `message` on the live controller, unless another dialog is
// showing. False when there is no controller or the dialog was not shown.
bool ShowMessageDialog(const std::string& title, const std::string& message);

}  // namespace scenes
