// What happens in the game that earns the player something. The run (gameplay), the gift button
// and the lucky wheel raise these; the payout table (economy/Payouts) listens, connected by the
// scene setup, so the run never calls the economy and the economy never calls the run.
#pragma once

#include "engine/core/Math.h"
#include "records/Signal.h"

namespace records {

struct GameEvents {
  // A thrown knife stuck in the log; `at` is where it met the rim (world units).
  static inline Signal<engine::Vector2> knifeStuck;
  // A knife took an apple off the log's rim.
  static inline Signal<> appleSliced;
  // The gift's video was watched: the gift is due to be paid.
  static inline Signal<> giftWatched;
  // The lucky wheel came to rest on a sector paying `amount` dollar units.
  static inline Signal<int> wheelStopped;
};

}  // namespace records
