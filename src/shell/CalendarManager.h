// The weekday of a calendar date. The component itself does nothing in the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/WallClock.h"

class CalendarManager : public engine::Component {
 public:
  // 0 = Sunday, 1 = Monday, ... 6 = Saturday, for a date of the Gregorian calendar from year 1.
  static int CaculateWeekDay(const engine::CalendarDate& rq);
};
