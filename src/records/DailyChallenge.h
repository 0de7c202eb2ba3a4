// The daily challenge: a run on the day's seed, the same for every player on that local date and
// worked out offline. The first attempt of a day is scored (its result joins the daily board and
// the streak); later attempts that day are practice. State in the settings store:
//   "Daily_LastDay"  the day of the last scored attempt, "YYYY-MM-DD" (written as it starts, so a
//                    run cut short by a kill still used the day's attempt)
//   "Daily_Streak"   days in a row with a scored attempt, ending on Daily_LastDay
//   "Daily_DayBest"  "YYYY-MM-DD score stage" of the last scored attempt that ended
// The day is read from engine::WallClock, so tests set the date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"

namespace records {

class DailyChallenge {
 public:
  // "YYYY-MM-DD".
  static std::string DayKey(const engine::CalendarDate& date);
  static std::string Today();
  // The day before `day` ("YYYY-MM-DD"), or empty for a text that is not a day.
  static std::string DayBefore(const std::string& day);
  // Whether `text` is a day key of a real calendar date.
  static bool IsDayKey(const std::string& text);

  // The seed of a day's run: a fixed hash of the day key (FNV-1a, then mixed), never 0.
  static uint64_t SeedOf(const std::string& day);

  // The home screen's Daily: the next runs (until Leave) are daily runs of today.
  static void Enter();
  // A plain run follows.
  static void Leave();
  static bool Active() { return _day.has_value(); }
  // The seed the run controller plays a run with, while daily runs are asked for.
  static std::optional<uint64_t> RunSeed();

  // Called as a daily run starts: whether it is the day's scored attempt (it then uses the day's
  // attempt and moves the streak). The answer holds for the run until the next start.
  static bool StartAttempt();
  static bool CurrentAttemptScored() { return _scored; }
  // Whether the next daily run to start would be scored (false while no daily run is asked for).
  static bool NextAttemptScored();
  // Called as a daily run ends: the scored attempt's result is kept as the day's best.
  static void EndAttempt(int score, int stage);

  // Whether today's scored attempt is still to play.
  static bool TodayOpen();
  static int Streak();
  // The streak as it stands today: 0 when the last scored day is neither today nor yesterday.
  static int CurrentStreak();
  static std::string LastDay();
  // The day's best of the last scored attempt that ended: day, score, stage (empty day if none).
  struct DayBest {
    std::string day;
    int score = 0;
    int stage = 0;
  };
  static DayBest LastDayBest();

 private:
  static inline std::optional<std::string> _day;
  static inline bool _scored = false;
};

}  // namespace records
