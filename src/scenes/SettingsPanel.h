// The settings panel: the sound, music, vibration and reduced-motion switches, the effects and
// music volume sliders, the controls page's button, "Reset progress" (behind a yes/no dialog) and
// a close button, over a dimmed screen (SettingUI). Hidden until the
// Settings button opens it. A focus panel (engine/ui/UIFocus.h); the back key closes it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Makes "SettingUI" under `parent` (the home screen's HUD), with the controls page
// (ControlsPanel.h) in it. Its controls: "SoundSwitch", "EffectsVolumeDown", "EffectsVolumeUp",
// "MusicSwitch", "MusicVolumeDown", "MusicVolumeUp", "VibrationSwitch", "ReducedMotionSwitch",
// "Controls", "ResetProgress" and "Close".
engine::GameObject* MakeSettingsPanel(engine::Transform* parent);

}  // namespace scenes
