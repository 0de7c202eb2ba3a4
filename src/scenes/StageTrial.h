// One stage played on its own by a measuring bot (gameplay/StageBots.h), for the difficulty
// table of bench/difficulty and its check in the tests: the game scene started at `stage` (the
// run controller's debug start), no video to continue, and the bot throwing until the stage is
// cleared, the run is over or `maxFrames` have run.
#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace scenes {

enum class StageBot { Solver, Masher };

struct StageOutcome {
  bool cleared = false;
  int64_t frames = 0;
  int knives = 0;  // the log's knives to throw
  int stuck = 0;   // knives in the log from the start
};

// Plays on `engine`, which holds nothing yet (a fresh engine, the random source seeded by the
// caller); `botSeed` seeds the masher's jitter.
StageOutcome PlayStage(engine::Engine& engine, int stage, StageBot bot, uint64_t botSeed,
                       int64_t maxFrames = 60 * 240);

}  // namespace scenes
