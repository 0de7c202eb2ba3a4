// A keyframed curve: a value over time, smooth between keys. Used by content data (the log's
// rotation segments) and as a custom ease for tweens, where a curve over time 0..1 gives the
// fraction 0..1 of the change. Copies share their keys until one of them changes, so copying a
// curve (a tween taking it as its ease) never allocates.
#pragma once

#include <memory>
#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value units per time unit) of the curve as it enters
// (inTangent) and leaves (outTangent) the key. An infinite tangent on either side of a segment
// makes that segment a step: it holds the left key's value up to the right key.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1), flat at both ends (slow in, slow out).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // The same value from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);

  // The value at `time`: cubic Hermite between the two keys around it, the first key's value
  // before it and the last key's value after it. An empty curve gives 0.
  float Evaluate(float time) const;

  // Inserts a key in time order; returns its index. A key at the time of an existing one is
  // inserted after it.
  int AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const;
  int length() const { return static_cast<int>(keys().size()); }

 private:
  std::shared_ptr<std::vector<Keyframe>> _keys;  // sorted by time; null while empty
};

}  // namespace engine
