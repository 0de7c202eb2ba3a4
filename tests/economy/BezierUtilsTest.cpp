/*
 * Checks the sampling of a quadratic Bezier curve and the point at a fraction along a straight
 * line. The sampled list is compared with the curve's formula written out separately here, so both
 * would have to be wrong in the same way to agree.
 */
#include "economy/BezierUtils.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vector2;

namespace {

// The quadratic curve written out, to compare against.
Vector2 Curve(float t, Vector2 p0, Vector2 p1, Vector2 p2) {
  float u = 1.0f - t;
  return {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
          u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
}

TEST(BezierUtilsTest, TheListHoldsTheCurvePointsAfterTheStartEndingOnTheEnd) {
  const Vector2 start{0.0f, 0.0f}, control{1.0f, 2.0f}, end{2.0f, 0.0f};
  std::vector<Vector2> points = BezierUtils::GetBeizerList(start, control, end, 10);
  ASSERT_EQ(points.size(), 10u);
  EXPECT_NEAR(points[0].x, 0.2f, 1e-6f);
  EXPECT_NEAR(points[0].y, 0.36f, 1e-6f);  // 2 * 0.9 * 0.1 * 2
  // Compared exactly, while the other points get a tolerance: the list must end on the end point
  // itself without rounding.
  EXPECT_EQ(points.back(), end);
  for (int k = 1; k <= 10; ++k) {
    Vector2 want = Curve(static_cast<float>(k) / 10.0f, start, control, end);
    // The start is left out, so the point for t = k/10 sits at index k - 1.
    EXPECT_NEAR(points[static_cast<size_t>(k - 1)].x, want.x, 1e-5f) << k;
    EXPECT_NEAR(points[static_cast<size_t>(k - 1)].y, want.y, 1e-5f) << k;
  }

  std::vector<Vector2> three = BezierUtils::GetBeizerList({1, 1}, {3, 5}, {5, 1}, 3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three.back(), (Vector2{5, 1}));
}

TEST(BezierUtilsTest, TheBetweenPointLiesAlongTheLineAtThePercent) {
  struct Case {
    Vector2 start, end;
    float percent;
    Vector2 expected;
  };
  // Equal ends catch a division by a zero length, and a percent of 1.5 goes past the end: -2 * 1.5
  // = -3.
  const Case cases[] = {
      {{0, 0}, {4, 2}, 0.5f, {2, 1}},    {{1, 1}, {5, 4}, 0.0f, {1, 1}},
      {{0, 0}, {3, 4}, 1.0f, {3, 4}},    {{2, 0}, {0, 0}, 0.25f, {1.5f, 0}},
      {{-1, 3}, {-1, 3}, 0.5f, {-1, 3}}, {{0, 0}, {0, -2}, 1.5f, {0, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.start.x << ", " << c.start.y << ") to (" << c.end.x
                                    << ", " << c.end.y << ") at " << c.percent);
    Vector2 got = BezierUtils::GetBetweenPoint(c.start, c.end, c.percent);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
  }
}

}  // namespace
