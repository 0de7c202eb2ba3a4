/*
 * Samples a quadratic curve into a list of points and finds a point part of the way along a
 * straight line.
 */
#include "economy/BezierUtils.h"

using engine::Vector2;

std::vector<Vector2> BezierUtils::GetBeizerList(Vector2 startPoint, Vector2 controlPoint,
                                                Vector2 endPoint, int segmentNum) {
  std::vector<Vector2> points;
  if (segmentNum <= 0) return points;
  points.reserve(static_cast<size_t>(segmentNum));
  // With 4 segments t is 0.25, 0.5, 0.75 and 1.
  for (int k = 1; k <= segmentNum; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(segmentNum);
    points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
  }
  return points;
}

Vector2 BezierUtils::GetBetweenPoint(Vector2 start, Vector2 end, float percent) {
  Vector2 d = (end - start).Normalized();
  return start + d * ((end - start).Length() * percent);
}

Vector2 BezierUtils::CalculateCubicBezierPoint(float t, Vector2 p0, Vector2 p1, Vector2 p2) {
  float u = 1.0f - t;
  // The three weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so p1 pulls the curve
  // without lying on it.
  return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}
