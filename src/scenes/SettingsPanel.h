// The settings panel: the sound, vibration and reduced-motion switches and a close button, over a
// dimmed screen (SettingUI). Hidden until the home screen's Settings button opens it. A focus
// panel (engine/UIFocus.h): the back key closes it.
#pragma once

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace scenes {

// Makes "SettingUI" under `parent` (the home screen's HUD). Its controls: "SoundSwitch",
// "VibrationSwitch", "ReducedMotionSwitch" and "Close".
engine::GameObject* MakeSettingsPanel(engine::Transform* parent);

}  // namespace scenes
