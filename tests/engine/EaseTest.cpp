#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

constexpr Ease kAllEases[] = {Ease::Linear,     Ease::OutQuad,   Ease::OutBounce,
                              Ease::OutElastic, Ease::InOutCirc, Ease::InQuad,
                              Ease::InOutQuad,  Ease::OutCubic,  Ease::OutBack};

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from each curve's formula.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.5f, 0.5f},           {Ease::InQuad, 0.5f, 0.25f},  // t^2
    {Ease::OutQuad, 0.5f, 0.75f},                                       // 1 - (1-t)^2
    {Ease::InOutQuad, 0.25f, 0.125f},                                   // 2t^2
    {Ease::InOutQuad, 0.5f, 0.5f},                                      //
    {Ease::InOutQuad, 0.75f, 0.875f},                                   // 1 - 2(1-t)^2
    {Ease::OutCubic, 0.5f, 0.875f},                                     // 1 - (1-t)^3
    {Ease::OutBack, 0.5f, 1.0876975f},     // 1 + 2.70158 (-1/8) + 1.70158 (1/4)
    {Ease::OutBounce, 0.2f, 0.3025f},      // first arc: 7.5625 t^2
    {Ease::OutBounce, 0.5f, 0.765625f},    // second arc: 7.5625 (t - 1.5/2.75)^2 + 0.75
    {Ease::OutBounce, 0.9f, 0.988125f},    // third arc: ... (t - 2.25/2.75)^2 + 0.9375
    {Ease::OutElastic, 0.5f, 1.015625f},   // 2^-5 sin(4.25 * 2pi/3) + 1 = 1/32 * 1/2 + 1
    {Ease::InOutCirc, 0.25f, 0.0669873f},  // (1 - sqrt(1 - (2t)^2)) / 2
    {Ease::InOutCirc, 0.5f, 0.5f},         //
    {Ease::InOutCirc, 0.75f, 0.9330127f},  // (sqrt(1 - (2 - 2t)^2) + 1) / 2
};

TEST(EaseTest, MatchesFormulaValues) {
  for (const EaseCase& c : kEaseCases) {
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsExactlyAtOneAndClampsOutside) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
  }
}

// Piecewise eases must join up: a wrong constant in one branch shows as a jump. The samples are
// fine enough for InOutCirc, whose slope is infinite at the middle (a step of h moves it sqrt(h)).
TEST(EaseTest, EveryEaseIsContinuous) {
  constexpr int kSamples = 100000;
  for (Ease e : kAllEases) {
    float previous = EvaluateEase(e, 0.0f);
    for (int i = 1; i <= kSamples; ++i) {
      float v = EvaluateEase(e, static_cast<float>(i) / kSamples);
      ASSERT_LT(std::abs(v - previous), 0.005f) << "ease " << static_cast<int>(e) << " at " << i;
      previous = v;
    }
  }
}

TEST(EaseTest, OnlyBackAndElasticOvershoot) {
  for (Ease e : kAllEases) {
    float highest = 0.0f;
    for (int i = 0; i <= 1000; ++i)
      highest = std::max(highest, EvaluateEase(e, i / 1000.0f));
    bool overshoots = e == Ease::OutBack || e == Ease::OutElastic;
    EXPECT_EQ(highest > 1.0001f, overshoots) << "ease " << static_cast<int>(e);
  }
}

struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float time;
  float expected;
};

TEST(CurveTest, EvaluatesBetweenKeysAndClampsOutside) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const std::vector<CurveCase> cases = {
      // Slope tangents make the Hermite segment a straight line; the key spacing of 2 checks
      // that tangents are scaled by the segment length.
      {"linear, quarter", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
      {"linear, middle", AnimationCurve::Linear(0, 0, 2, 10), 1.0f, 5.0f},
      // Flat tangents: 10 * (3s^2 - 2s^3) at s = 1/4.
      {"ease in-out, quarter", AnimationCurve::EaseInOut(0, 0, 1, 10), 0.25f, 1.5625f},
      {"ease in-out, middle", AnimationCurve::EaseInOut(0, 0, 1, 10), 0.5f, 5.0f},
      // h10 * 2 + h01 * 1 at s = 1/2: 0.125 * 2 + 0.5.
      {"out tangent", AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
      // h11 * dt * inTangent + h01: -0.125 * 1 * 4 + 0.5.
      {"in tangent", AnimationCurve({{0, 0, 0, 0}, {1, 1, 4, 0}}), 0.5f, 0.0f},
      {"before first key", AnimationCurve::Linear(1, 3, 2, 5), 0.0f, 3.0f},
      {"after last key", AnimationCurve::Linear(1, 3, 2, 5), 7.0f, 5.0f},
      // Keys given out of order; 0.5 lies in the first segment, 1.5 in the second.
      {"unsorted, first", AnimationCurve({{2, 0, -2, 0}, {0, 0, 0, 2}, {1, 2, 0, 0}}), 0.5f,
       0.25f + 1.0f},
      {"unsorted, key", AnimationCurve({{2, 0, -2, 0}, {0, 0, 0, 2}, {1, 2, 0, 0}}), 1.0f, 2.0f},
      {"unsorted, second", AnimationCurve({{2, 0, -2, 0}, {0, 0, 0, 2}, {1, 2, 0, 0}}), 1.5f,
       1.0f + 0.25f},
      {"step", AnimationCurve({{0, 1, 0, kInf}, {1, 4, 0, 0}}), 0.9f, 1.0f},
      {"constant", AnimationCurve::Constant(0, 1, 7), 0.3f, 7.0f},
      {"single key", AnimationCurve({{3, 9, 0, 0}}), -4.0f, 9.0f},
      {"empty", AnimationCurve(), 0.5f, 0.0f},
  };
  for (const CurveCase& c : cases)
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(CurveTest, AddKeyKeepsTimeOrder) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_EQ(curve.AddKey({0.5f, 3, 0, 0}), 1);
  EXPECT_EQ(curve.AddKey({2, 0, 0, 0}), 3);
  ASSERT_EQ(curve.length(), 4);
  EXPECT_EQ(curve.keys()[1].value, 3.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 0.0f);
}

}  // namespace
