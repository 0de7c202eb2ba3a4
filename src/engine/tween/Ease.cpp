#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Overshoot of the back ease: about 10% past the end, the customary amount.
constexpr float kBackOvershoot = 1.70158f;

float OutBounce(float t) {
  // Four parabolic arcs of falling height; the constants make the arcs meet at the bounces.
  constexpr float kScale = 7.5625f;
  constexpr float kSpan = 2.75f;
  if (t < 1.0f / kSpan) return kScale * t * t;
  if (t < 2.0f / kSpan) {
    t -= 1.5f / kSpan;
    return kScale * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kScale * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kScale * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  t = math::Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutElastic: {
      // The exact ends matter: the decaying sine is not quite 1 at t = 1.
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      constexpr float kWave = 2.0f * kPi / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kWave) + 1.0f;
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) {
        float u = 2.0f * t;
        return (1.0f - std::sqrt(std::max(0.0f, 1.0f - u * u))) * 0.5f;
      }
      float u = 2.0f - 2.0f * t;
      return (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f) * 0.5f;
    }
  }
  return t;
}

}  // namespace engine
