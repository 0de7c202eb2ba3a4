// The fixture of the tween and sequence tests: tweens without scene objects, driven by a manager
// of their own with fixed steps.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Ease.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TweenCreation.h"
#include "engine/TweenManager.h"

namespace engine::tweentest {

inline int Frames(float seconds) {
  return static_cast<int>(std::lround(seconds / kFixedStep));
}

class TweenTest : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      tweens.Update(kFixedStep, kFixedStep);
  }
  void RunSeconds(float seconds) { Run(Frames(seconds)); }

  TweenManager tweens;
  float value = 0.0f;
  int completes = 0;
  int kills = 0;
  // A linear tween of `value` to `to`, counting its completions and kills.
  Tween& Linear(float to, float duration) {
    return To([this] { return value; }, [this](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completes; })
        .OnKill([this] { ++kills; });
  }
};

}  // namespace engine::tweentest
