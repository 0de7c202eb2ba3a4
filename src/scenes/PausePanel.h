// The pause of a run (RunPause): the HUD's "Pause" button, and the pause panel "PausePanel" over
// the dimmed game with "Resume", "PauseSettings" and "PauseHome" (named apart from the HUD's
// Settings and the game-over view's Home: every control of a scene has its own name). A focus panel
// (engine/ui/UIFocus.h) whose back key resumes; it comes up at once, but takes presses only once
// seen (engine::PressGate), as it also comes up unasked when the window loses the focus.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/RunPause.h"

namespace scenes {

// The round "Pause" button of the game screen's HUD under `parent`, wired to `pause`.
engine::GameObject* MakePauseButton(engine::Transform* parent, RunPause& pause);
// Makes "PausePanel" under `parent` (the game screen's HUD canvas), hidden, wires its buttons to
// `pause` and makes it the panel `pause` shows.
engine::GameObject* MakePausePanel(engine::Transform* parent, RunPause& pause);

}  // namespace scenes
