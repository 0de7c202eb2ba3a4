// The wall clock the game reads for gifts, day counters and timestamps. It answers local
// wall-clock time read as if it were UTC: seconds since 1970-01-01 00:00:00 of the local date and
// time, with no time-zone conversion. Tests and headless runs replace it.
#pragma once

#include <functional>

namespace engine {

// Broken-down calendar fields of a local timestamp.
struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 = Sunday
};

class WallClock {
 public:
  // Local seconds since the epoch, with fraction.
  static double NowLocalSeconds();
  // Replaces the clock; an empty function restores the system clock.
  static void Set(std::function<double()> localSeconds);
  // Convenience for tests: a fixed clock that Advance moves.
  static void SetFixed(double localSeconds);
  static void Advance(double seconds);

  // Conversions between local seconds and real UTC seconds, through the system's time zone
  // (as it is set now, including daylight saving at that moment).
  static double LocalToUtc(double localSeconds);
  static double UtcToLocal(double utcSeconds);

  static CalendarDate ToDate(double localSeconds);
  static double FromDate(const CalendarDate& date);
  static CalendarDate Today() { return ToDate(NowLocalSeconds()); }

  // A stored moment a timer waits for, held to at most `interval` seconds after `now`: a clock
  // that ran ahead when the moment was written (or a damaged value) cannot lock the timer for the
  // whole jump. `*clamped` tells whether it was moved; a NaN counts as beyond.
  static double ClampStoredMoment(double stored, double now, double interval, bool* clamped) {
    const double latest = now + interval;
    *clamped = !(stored <= latest);
    return *clamped ? latest : stored;
  }
};

}  // namespace engine
