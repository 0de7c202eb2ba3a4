// What happens in the game that earns the player something or that the player's records keep.
// The run (gameplay), the gift button and the lucky wheel raise these; the payout table
// (economy/Payouts) and the run recorder (records/RunRecorder) listen, each connected by the scene
// setup, so the run never calls the economy or the records, and a run played back can leave the
// records unconnected.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "records/Signal.h"

namespace records {

// How a run ended, as the game-over view shows it.
struct RunResult {
  int score = 0;
  int stage = 0;             // the stage the run ended on
  int knife = 0;             // the knife index the run was played with
  bool continued = false;    // a video bought the continue
  double playSeconds = 0.0;  // game time from the start to the end (a pause stands still)
};

struct GameEvents {
  // A thrown knife stuck in the log; `at` is where it met the rim (world units).
  static inline Signal<engine::Vector2> knifeStuck;
  // A knife took an apple off the log's rim.
  static inline Signal<> appleSliced;
  // The gift's video was watched: the gift is due to be paid.
  static inline Signal<> giftWatched;
  // The lucky wheel came to rest on a sector paying `amount` dollar units.
  static inline Signal<int> wheelStopped;

  // The run: it started (stage 1, score 0), a knife left the hand, a log broke (`stage` is the
  // stage just cleared), a boss log broke (its name as the content gives it), a video bought the
  // continue, the game-over view came up.
  static inline Signal<> runStarted;
  static inline Signal<> knifeThrown;
  static inline Signal<int> stageCleared;
  static inline Signal<const std::string&> bossBeaten;
  static inline Signal<> continueTaken;
  static inline Signal<const RunResult&> runEnded;
};

}  // namespace records
