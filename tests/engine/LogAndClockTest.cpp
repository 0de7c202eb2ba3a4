/*
 * Pins how the log stores, shortens and throttles lines, and how the wall clock can be replaced
 * for a test. A LogCapture records what is logged while it lives, and the checks read its lines
 * and counts. The log's repeat clock and the wall clock are global state, so each test that
 * replaces one puts it back at its end.
 */
#include <gtest/gtest.h>

#include <string>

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
    // Captures nest: the inner one holds just the line logged since it was opened, while the outer
    // one receives that line as well, making four.
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(LogTest, ALongLineIsCutAtAThousandCharactersOnACharacterBoundary) {
  LogCapture log;
  // A stored text of 50 MB in a warning.
  Log::Warning("holds \"" + std::string(50u << 20, 'x') + "\"");
  // Two-byte characters: the cut must not split one.
  std::string accents;
  for (int i = 0; i < 800; ++i)
    accents += "\xC3\xA9";
  Log::Error(accents);
  Log::Info(std::string(1000, 'k'));
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0].text.size(), 1000u);
  EXPECT_TRUE(log.Lines()[0].text.starts_with("holds \"xxx"));
  // The size named is that of the whole text: 7 + 52428800 + 1 bytes. The 22-byte note counts
  // towards the limit, leaving 978 bytes of text.
  EXPECT_TRUE(log.Lines()[0].text.ends_with(" [52428808 bytes, cut]")) << log.Lines()[0].text;
  const std::string& cutAccents = log.Lines()[1].text;
  EXPECT_LE(cutAccents.size(), 1000u);
  const std::string kept = cutAccents.substr(0, cutAccents.find(" ["));
  EXPECT_EQ(kept.size() % 2, 0u) << "whole characters only";
  EXPECT_EQ(log.Lines()[2].text, std::string(1000, 'k')) << "a line of 1000 is whole";
}

TEST(LogTest, AFloodOfOneLineIsCountedAndWrittenOnceAMinute) {
  double now = 0.0;
  // The lambda refers to the local variable, so the clock must be replaced before this test
  // returns.
  Log::SetRepeatClock([&] { return now; });
  LogCapture log;
  const std::string missing = "effects.json: the file is missing";
  for (int hit = 0; hit < 287; ++hit) {  // three stages of hits
    Log::Warning(missing);
    now += 0.1;
  }
  Log::Error(missing);  // another level is another line
  EXPECT_EQ(log.Count(LogLevel::Warning, missing), Log::kRepeatsWritten);
  EXPECT_EQ(log.Lines().size(), Log::kRepeatsWritten + 1u);
  now = 60.0;
  Log::Warning(missing);
  ASSERT_EQ(log.Lines().size(), Log::kRepeatsWritten + 2u);
  // The line that reports the count also opens a new minute and is the first of its allowance. Of
  // the 2 * kRepeatsWritten hits that follow, kRepeatsWritten - 1 are written and kRepeatsWritten
  // + 1 are held back.
  EXPECT_EQ(log.Lines().back().text, missing + " (" + std::to_string(287 - Log::kRepeatsWritten) +
                                         " more times since the last one)");
  for (int i = 0; i < 2 * Log::kRepeatsWritten; ++i)
    Log::Warning(missing);
  now = 200.0;
  Log::Warning(missing);
  EXPECT_EQ(log.Lines().back().text, missing + " (" + std::to_string(Log::kRepeatsWritten + 1) +
                                         " more times since the last one)");
  for (int i = 0; i < 50; ++i)
    Log::Info("Next Level");
  EXPECT_EQ(log.Count(LogLevel::Info, "Next Level"), 50) << "info lines are events, all shown";
  Log::SetRepeatClock({});
}

TEST(WallClockTest, InjectedClockAndCalendar) {
  WallClock::SetFixed(WallClock::FromDate({2024, 2, 29, 23, 59, 30}));
  EXPECT_EQ(WallClock::Today().day, 29);
  EXPECT_EQ(WallClock::Today().weekday, 4);  // a Thursday
  // From 23:59:30, 31 seconds lead to 00:00:01 on 1 March, across the leap day's midnight.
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
