// The saturating and checked sums that money, apples, weights and labels go through.
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace engine {
namespace {

// The sum is stated once for both functions: when it fits, the saturated value is also the exact
// one.
struct SumCase {
  int a;
  long long b;
  int saturated;  // SaturatingAdd(a, b)
  bool fits;      // CheckedAdd(a, b) succeeds (with the same sum)
};

TEST(Math, SumsHoldAtTheEdgesOfInt) {
  // The second operand is wider than int, so narrowing it first would go wrong: 4294967295 would
  // become -1. Added to INT_MIN it gives exactly INT_MAX, and one more no longer fits.
  const SumCase cases[] = {
      {5, 7, 12, true},
      {INT_MAX, 1, INT_MAX, false},
      {INT_MAX - 10, 69, INT_MAX, false},
      {INT_MIN, -1, INT_MIN, false},
      {INT_MAX, INT_MIN, -1, true},
      {0, LLONG_MAX, INT_MAX, false},
      {0, LLONG_MIN, INT_MIN, false},
      {-5, 4294967295LL, INT_MAX, false},
      {INT_MIN, 4294967295LL, INT_MAX, true},
      {INT_MIN, 4294967296LL, INT_MAX, false},
      {INT_MAX, -4294967295LL, INT_MIN, true},
      {INT_MAX, -4294967296LL, INT_MIN, false},
  };
  for (const SumCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
    EXPECT_EQ(math::SaturatingAdd(c.a, c.b), c.saturated);
    // A marker value shows that a refused sum leaves the output untouched.
    int out = 12345;
    EXPECT_EQ(math::CheckedAdd(c.a, c.b, &out), c.fits);
    EXPECT_EQ(out, c.fits ? c.saturated : 12345);
  }
  EXPECT_EQ(math::SaturatingSub(INT_MIN, 1), INT_MIN);
  // LLONG_MIN has no positive counterpart in long long, so subtraction cannot simply negate it and
  // add.
  EXPECT_EQ(math::SaturatingSub(0, LLONG_MIN), INT_MAX);
  EXPECT_EQ(math::SaturatingSub(10, 3), 7);
}

TEST(Math, ALabelValueIsHeldToTheRangeOfInt) {
  EXPECT_EQ(math::ClampToIntRange(2147483648.0), 2147483647.0);
  EXPECT_EQ(math::ClampToIntRange(-3e9), -2147483648.0);
  // NaN compares false with both bounds, so it needs an answer of its own: zero.
  EXPECT_EQ(math::ClampToIntRange(std::nan("")), 0.0);
  EXPECT_EQ(math::ClampToIntRange(12.5), 12.5);
}

}  // namespace
}  // namespace engine
