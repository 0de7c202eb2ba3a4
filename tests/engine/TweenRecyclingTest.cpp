// Tweens live in recycled memory and share the curves they ease by: what a new tween made in a
// dead one's place, and a tween whose curve changed afterwards, still do.
#include <gtest/gtest.h>

#include "engine/TweenTestSupport.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
namespace {

using tweentest::TweenTest;

TEST_F(TweenTest, ATweenMadeInADeadOnesPlaceStartsFreshAndTheOldHandleStaysDead) {
  Tween& first = Linear(1.0f, 0.5f).SetLoops(2, LoopType::Yoyo).SetDelay(0.25f);
  const void* firstAt = &first;
  TweenHandle old = first;
  RunSeconds(1.25f);
  ASSERT_EQ(completes, 1);
  Run(1);  // the manager lets go of the dead tween
  ASSERT_FALSE(old);

  value = 0.0f;
  float other = 0.0f;
  Tween& second = To([&other] { return other; }, [&other](float v) { other = v; }, 4.0f, 0.5f);
  EXPECT_EQ(&second, firstAt) << "the dead tween's memory was not used again";
  TweenHandle now = second;
  EXPECT_FALSE(old) << "a handle to the dead tween reads the new one";
  EXPECT_TRUE(now);
  EXPECT_EQ(second.Loops(), 1);
  EXPECT_EQ(second.Delay(), 0.0f);
  RunSeconds(0.5f);
  EXPECT_EQ(other, 4.0f);
  EXPECT_EQ(value, 0.0f) << "the new tween drove the old one's value";
  EXPECT_EQ(completes, 1) << "the new tween ran the old one's callbacks";
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(now);
}

TEST_F(TweenTest, ATweenKeepsTheCurveItWasGivenWhenTheCurveChangesLater) {
  AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  AnimationCurve copy = curve;
  Linear(10.0f, 1.0f).SetEase(curve);
  // Changed after the tween took it, and in a copy: neither the tween nor the other copy see it.
  curve.AddKey({0.5f, 0.9f, 0.0f, 0.0f});
  EXPECT_EQ(curve.length(), 3);
  EXPECT_EQ(copy.length(), 2);
  EXPECT_FLOAT_EQ(copy.Evaluate(0.5f), 0.5f);
  RunSeconds(0.5f);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
