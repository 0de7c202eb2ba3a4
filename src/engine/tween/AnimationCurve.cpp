/*
 * Builds keyframe curves and evaluates them. The constructor and AddKey keep the keys sorted by
 * time, which the binary searches in AddKey and Evaluate rely on. Copies point at one shared key
 * vector, and AddKey gives the curve a vector of its own before it changes a shared one.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  if (keys.empty()) return;
  // Stable, so keys at the same time keep the order given, matching AddKey, which inserts after
  // its equals.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  _keys = std::make_shared<std::vector<Keyframe>>(std::move(keys));
}

const std::vector<Keyframe>& AnimationCurve::keys() const {
  static const std::vector<Keyframe> kNone;
  return _keys ? *_keys : kNone;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // From (0, 0) to (2, 4) the slope is 2, and Evaluate(0.5) gives 0.5625 + 0.625 - 0.1875 = 1. Two
  // equal times would divide by zero, hence the 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(Keyframe key) {
  // Other copies keep the keys they had.
  if (!_keys) {
    _keys = std::make_shared<std::vector<Keyframe>>();
  } else if (_keys.use_count() > 1) {
    _keys = std::make_shared<std::vector<Keyframe>>(*_keys);
  }
  std::vector<Keyframe>& keys = *_keys;
  auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  at = keys.insert(at, key);
  return static_cast<int>(std::distance(keys.begin(), at));
}

float AnimationCurve::Evaluate(float time) const {
  if (!_keys || _keys->empty()) return 0.0f;
  const std::vector<Keyframe>& keys = *_keys;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;

  // The first key after `time`; the clamps above guarantee one before it too.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // The last key at or before the time. With two keys at time 1, Evaluate(1) between other keys
  // starts from the later one, so the value jumps there.
  const Keyframe& a = *std::prev(next);
  const Keyframe& b = *next;
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // Must come before the blend: at s = 0 an infinite tangent would be multiplied by zero and give
  // NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

  float s = (time - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Tangents are per unit of time; the Hermite basis works per unit of segment, hence the dt.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
