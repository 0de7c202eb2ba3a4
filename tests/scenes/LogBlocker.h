// A knife on the log where the knife in hand will meet it, for tests that end a run by a throw:
// it is put at the bottom of the log as one that came with the log, and held there while the log
// turns under it until the run is over.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "gameplay/Circle.h"
#include "gameplay/Knife.h"
#include "records/GameManager.h"

// The log's angle (degrees) at its bottom, where the knife in hand flies.
inline float LogBottom(Circle* c) {
  return 90.0f + c->transform().localRotation();
}

// Puts a knife on `c` at its bottom; null if none was placed.
inline engine::Ref<Knife> PlaceBlocker(Circle* c) {
  LevelVariation& level = c->RandomLevels.at(static_cast<size_t>(c->CurrentLevelIndex()));
  const std::vector<float> angles = level.KnifeAngles;
  level.KnifeAngles = {LogBottom(c)};
  c->SpawnKnife();
  level.KnifeAngles = angles;
  return c->transform().Children().back()->gameObject()->GetComponent<Knife>();
}

// One frame's check while the throw flies: keeps the blocker at the bottom until the run is over,
// and says whether it is.
inline bool HoldBlockerUntilOver(Circle* c, const engine::Ref<Knife>& blocker) {
  if (blocker && !GameManager::isGameOver)
    c->setPosInCircle(c, blocker->gameObject(), LogBottom(c), 0.12f, 90.0f);
  return GameManager::isGameOver;
}
