// Small value types shared by the engine: 2D vectors, colours, angles.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vector2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  Vector2 Normalized() const {
    float l = Length();
    return l > 0.0f ? Vector2{x / l, y / l} : Vector2{};
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  // Rotates v by `degrees` counter-clockwise.
  static Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
  }
};

inline constexpr Vector2 operator*(float s, Vector2 v) {
  return v * s;
}

// RGBA colour, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  // From 0..255 channels, for content data and art.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

namespace math {

// a + b held within the range of int: a balance at its top stays there instead of wrapping.
inline constexpr int SaturatingAdd(int a, long long b) {
  // Beyond the span of int, b decides alone (and a + b cannot overflow long long below).
  if (b > 4294967295LL) return 2147483647;
  if (b < -4294967296LL) return -2147483647 - 1;
  long long sum = static_cast<long long>(a) + b;
  if (sum > 2147483647LL) return 2147483647;
  if (sum < -2147483647LL - 1) return -2147483647 - 1;
  return static_cast<int>(sum);
}
// a - b held within the range of int, as SaturatingAdd.
inline constexpr int SaturatingSub(int a, long long b) {
  return b == (-9223372036854775807LL - 1) ? 2147483647 : SaturatingAdd(a, -b);
}
// a + b when it fits an int (stored in *out); false, with *out untouched, when it does not.
inline constexpr bool CheckedAdd(int a, long long b, int* out) {
  if (b > 4294967295LL || b < -4294967296LL) return false;
  long long sum = static_cast<long long>(a) + b;
  if (sum > 2147483647LL || sum < -2147483647LL - 1) return false;
  *out = static_cast<int>(sum);
  return true;
}
// A value (a tween's, a label's) held within the range of int; NaN gives 0.
inline constexpr double ClampToIntRange(double v) {
  if (!(v == v)) return 0.0;
  return v > 2147483647.0 ? 2147483647.0 : v < -2147483648.0 ? -2147483648.0 : v;
}
inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
// Wraps an angle into (-180, 180].
inline float WrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}
// The signed shortest turn from `from` to `to`, in degrees.
inline float DeltaAngle(float from, float to) {
  return WrapAngle(to - from);
}

}  // namespace math

}  // namespace engine
