// Aiming at the real game's log in tests: where things sit on its rim, the turn that puts its
// bottom (where the knife in hand flies) clear of all of them, and when it has finished growing.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "gameplay/Circle.h"
#include "gameplay/Knife.h"

namespace testsupport {

// The local angles (degrees) of the knives and apples on the log's rim; with `knivesOnly`, of the
// knives thrown into it alone.
inline std::vector<float> RimAngles(const Circle& log, bool knivesOnly) {
  std::vector<float> angles;
  for (engine::Transform* child : log.transform().Children()) {
    engine::GameObject* go = child->gameObject();
    bool knife = go->CompareTag("Knife");
    if (!knife && (knivesOnly || !go->CompareTag("Apple"))) continue;
    if (knivesOnly) {
      Knife* k = go->GetComponent<Knife>();
      if (!k || !k->isFire) continue;
    }
    engine::Vector2 p = child->localPosition();
    angles.push_back(std::atan2(p.y, p.x) * engine::kRadToDeg);
  }
  return angles;
}

// The log turn (degrees) that puts its bottom farthest from every knife and apple on the rim.
inline float ClearTurn(const Circle& log) {
  std::vector<float> angles = RimAngles(log, false);
  float best = 0.0f, bestGap = -1.0f;
  for (int turn = 0; turn < 360; ++turn) {
    float gap = 360.0f;
    for (float a : angles)
      gap = std::min(gap, std::abs(engine::math::WrapAngle(a + static_cast<float>(turn) + 90.0f)));
    if (gap > bestGap) {
      bestGap = gap;
      best = static_cast<float>(turn);
    }
  }
  return best;
}

// A condition that holds once the log has grown (its scale past 0.2 and the same two checks in a
// row): run frames until it holds before holding the log still.
inline std::function<bool()> LogGrown(const Circle& log) {
  return [&log, last = -1.0f]() mutable {
    float s = log.transform().localScale().x;
    bool settled = s > 0.2f && std::abs(s - last) < 1e-6f;
    last = s;
    return settled;
  };
}

}  // namespace testsupport
