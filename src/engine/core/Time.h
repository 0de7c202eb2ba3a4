// The simulation clock. The game advances in fixed frames of kFixedStep seconds; the scaled
// clock follows timeScale, the unscaled one does not. Values are read during a frame.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr float kFixedStep = 1.0f / 60.0f;

class Time {
 public:
  // Seconds of the current frame, scaled / unscaled.
  static float deltaTime();
  static float unscaledDeltaTime();
  // Seconds since the engine started, scaled / unscaled (double: exact over long runs).
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  // Frames completed before the current one.
  static int64_t frameCount();
};

}  // namespace engine
