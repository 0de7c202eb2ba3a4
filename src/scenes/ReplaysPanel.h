// The home screen's Replays panel: the kept replays (scenes/Replays.h), newest first, a page of
// rows at a time, each with its date, stage and score, Watch (plays it in the game scene; one
// that cannot be played here says why) and Export (a copy into the pictures folder the
// screenshot share uses). Prev and Next turn the pages, Close or the back key closes it.
//
// Names for scripts: ReplaysPanel, Replay1..Replay6 (the rows), Watch1..Watch6,
// Export1..Export6, ReplaysPrev, ReplaysNext, CloseReplays.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace scenes {

// Rows on one page.
constexpr int kReplayRowsPerPage = 6;

engine::GameObject* MakeReplaysPanel(engine::Transform* parent);
// Opens the live panel (the home screen's Replays button); nothing without one.
void OpenReplaysPanel();

}  // namespace scenes
