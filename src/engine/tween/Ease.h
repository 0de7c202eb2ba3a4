// Ease functions: how a tween's progress maps to the fraction of the change applied.
#pragma once

namespace engine {

// The standard Penner curves. Out* eases start fast and settle; In* start slow; InOut* do both.
// OutBack and OutElastic overshoot the end (go past 1) before settling on it.
enum class Ease {
  Linear,
  OutQuad,
  OutBounce,
  OutElastic,
  InOutCirc,
  InQuad,
  InOutQuad,
  OutCubic,
  OutBack
};

// The eased fraction for progress `t` (0..1; values outside are clamped). Every ease gives 0 at
// t = 0 and 1 at t = 1.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
