// The one seeded random source of the game. Every draw of the game goes through it, so the same
// seed and the same input give the same run. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  // Restarts the sequence. A fresh process is seeded with 0 until someone calls this.
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();

  // Whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Fraction in [minInclusive, maxInclusive], both bounds possible.
  static float Range(float minInclusive, float maxInclusive);
  // Fraction in [0, 1].
  static float Value();

  // Raw 64-bit draw (xoshiro256**), for engine internals that need their own distributions.
  static uint64_t Next();

  // A second stream for the draws of the pretend ad networks. Off (the default) they come from
  // the one above; while a run is taped for a replay they come from a stream of their own, seeded
  // with `seed`, so that what an ad network did before or around a run (on the home screen, in
  // another window) cannot change the run's own draws.
  static void SetSideStream(bool on, uint64_t seed = 0);
  // Fraction in [0, 1] from the side stream while it is on, else Value().
  static float SideValue();
};

}  // namespace engine
