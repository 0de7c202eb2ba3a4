// Curve arithmetic for the reward fly effect. Single precision, like the rest of the effect.
#pragma once

#include <vector>

#include "engine/core/Math.h"

class BezierUtils {
 public:
  // segmentNum points of the quadratic curve start -> end bent towards controlPoint, at
  // t = k / segmentNum for k = 1..segmentNum (the start is not included; the last is the end).
  static std::vector<engine::Vector2> GetBeizerList(engine::Vector2 startPoint,
                                                    engine::Vector2 controlPoint,
                                                    engine::Vector2 endPoint, int segmentNum);
  // start + (unit vector start->end) * (|end - start| * percent); the zero direction when the
  // points coincide.
  static engine::Vector2 GetBetweenPoint(engine::Vector2 start, engine::Vector2 end, float percent);

 private:
  static engine::Vector2 CalculateCubicBezierPoint(float t, engine::Vector2 p0, engine::Vector2 p1,
                                                   engine::Vector2 p2);
};
