// Two players for measuring how hard each stage is (bench/difficulty and the difficulty test).
//
// StageSolver throws with perfect timing. The log's turns are known ahead (Circle's prediction),
// so at each knife it looks over the throw moments of the next lookAheadSeconds for the place on
// the log where a knife lands clear of every stuck knife (also a frame earlier or later) and
// closest to one of them: the knives are packed tightly round the rim and the later ones still
// find room. It throws when that place comes round under the knife. With no clear place ahead it
// throws at once, and the stage is lost. A stage it cannot clear is a content fault.
//
// StageMasher taps at a fixed rhythm with random jitter and looks at nothing: a player mashing
// the screen. Its draws come from its own seeded source, so the game's random draws stay those
// of the seed.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Component.h"
#include "gameplay/AutoPlayer.h"

class StageSolver : public AutoPlayer {
 public:
  float lookAheadSeconds = 8.0f;

  StageSolver() { safetyDegrees = 4.0f; }
  void Update() override;

 private:
  bool _planned = false;
  float _target = 0.0f;   // where on the log (its own degrees) the planned knife lands
  int64_t _deadline = 0;  // the frame by which that place should have come round
  float _prevScale = 0.0f;
  // Where on the log, in its own degrees, a knife thrown `throwDelay` seconds from now lands.
  float LandingAngle(const GamePlayManager& gm, float throwDelay) const;
  // The frames from now, within the look-ahead, of the best throw; -1 when none is clear.
  int Plan(const GamePlayManager& gm) const;
};

class StageMasher : public engine::Component {
 public:
  float tapsPerSecond = 6.0f;
  int jitterFrames = 3;  // each gap between taps is off by up to this many frames either way

  void Seed(uint64_t seed) { _random.seed(seed); }
  void Update() override;

 private:
  std::mt19937_64 _random{1};
  int64_t _nextTap = -1;
};
