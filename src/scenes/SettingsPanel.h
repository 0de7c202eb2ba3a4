// The settings panel: the sound, music and vibration switches and a close button, over a dimmed
// screen (SettingUI). Hidden until the home screen's Settings button opens it.
#pragma once

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace scenes {

// Makes "SettingUI" under `parent` (the home screen's HUD). Its controls: "SoundSwitch",
// "MusicSwitch", "VibrationSwitch" and "Close".
engine::GameObject* MakeSettingsPanel(engine::Transform* parent);

}  // namespace scenes
