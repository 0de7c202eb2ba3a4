// The fixture of the tween and sequence tests: tweens without scene objects in the engine's tween
// manager, run frame by frame by the headless engine. A test may also update the manager by hand
// with a step no frame takes (a long frame, stopped time).
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCreation.h"
#include "engine/tween/TweenManager.h"
#include "support/HeadlessEngine.h"

namespace engine::tweentest {

inline int Frames(float seconds) {
  return static_cast<int>(std::lround(seconds / kFixedStep));
}

class TweenTest : public testsupport::EngineTest {
 protected:
  void Run(int frames) { headless.RunFrames(frames); }
  void RunSeconds(float seconds) { Run(Frames(seconds)); }

  TweenManager& tweens = engine.tweens();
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
