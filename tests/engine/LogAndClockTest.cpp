#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

using namespace engine;

TEST(LogTest, CaptureSeesLevelsAndTexts) {
  LogCapture log;
  Log::Info("Next Level");
  Log::Warning("careful");
  Log::Error("broken");
  EXPECT_EQ(log.Count(LogLevel::Info, "Next Level"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "careful"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "careful"), 0);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
  {
    LogCapture inner;
    Log::Info("x");
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(WallClockTest, InjectedClockAndCalendar) {
  WallClock::SetFixed(WallClock::FromDate({2024, 2, 29, 23, 59, 30}));
  EXPECT_EQ(WallClock::Today().day, 29);
  EXPECT_EQ(WallClock::Today().weekday, 4);  // a Thursday
  WallClock::Advance(31);
  CalendarDate d = WallClock::Today();
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 1);
  EXPECT_EQ(d.second, 1);
  WallClock::Set({});
  // The system clock answers local time: within a day of UTC either way.
  double local = WallClock::NowLocalSeconds();
  double utc = static_cast<double>(std::time(nullptr));
  EXPECT_LT(std::abs(local - utc), 15 * 3600.0);
}
