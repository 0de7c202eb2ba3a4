#include "shell/CalendarManager.h"

int CalendarManager::CaculateWeekDay(const engine::CalendarDate& rq) {
  int y = rq.year;
  int m = rq.month;
  const int d = rq.day;
  // January and February count as months 13 and 14 of the year before, so the leap day falls at
  // the end of the counted year.
  if (m == 1 || m == 2) {
    m += 12;
    y -= 1;
  }
  return (d + 2 * m + 3 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400 + 1) % 7;
}
