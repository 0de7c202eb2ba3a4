// A bot that plays the run: it throws when the impact point at the bottom of the log will be clear
// of every stuck knife by the time the knife arrives. Used by headless runs, soak tests,
// benchmarks and the demo mode.
#pragma once

#include <optional>

#include "engine/core/Component.h"

class GamePlayManager;

class AutoPlayer : public engine::Component {
 public:
  // Extra clearance on top of the knives' own widths, degrees.
  float safetyDegrees = 4.0f;
  // After this long without a clear moment the bot throws anyway, so a run never stalls.
  float patienceSeconds = 8.0f;

  int throws() const { return _throws; }
  void Update() override;

  // Whether a knife thrown now would meet the log clear of stuck knives (public for tests).
  bool ImpactClear(const GamePlayManager& gm, float angularVelocity) const;
  // For a throw `throwDelay` seconds from now: the smallest gap, in world units, the knife would
  // leave to a stuck knife beyond the knives' widths and the safety clearance (negative: it would
  // strike; infinity: nothing stuck in its way); none without a log and a knife in hand.
  std::optional<float> ImpactSlack(const GamePlayManager& gm, float throwDelay) const;
  // Seconds from a throw now until the knife's tip reaches the log's rim.
  std::optional<float> FlightSeconds(const GamePlayManager& gm) const;

 private:
  float _prevRotation = 0.0f;
  float _prevScale = 0.0f;
  bool _havePrev = false;
  float _waited = 0.0f;
  int _throws = 0;
};
