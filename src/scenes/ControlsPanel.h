// The controls page over the settings panel: for throw, back, pause and mute a key button and a
// gamepad button that wait for the next key or button and bind it (ControlsUI), a message line,
// "Reset to defaults" and "Back". A focus panel (engine/ui/UIFocus.h); the back key closes it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Makes "ControlsPanel" (hidden) under `parent`, covering it. Its controls: "ThrowKey",
// "ThrowPad", "BackKey", "BackPad", "PauseKey", "PausePad", "MuteKey", "MutePad",
// "ResetControls" and "CloseControls"; its message line is "ControlsMessage".
engine::GameObject* MakeControlsPanel(engine::Transform* parent);

}  // namespace scenes
