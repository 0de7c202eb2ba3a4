// The console's level filter: a line reaches the terminal only from the level chosen, while every
// sink (the tests' LogCapture) still sees all of them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using namespace engine;

TEST(LogLevelTest, TheConsoleShowsTheChosenLevelAndThoseAboveIt) {
  struct Case {
    LogLevel chosen;
    const char* shown;  // the levels whose line reached stderr, in order
  } cases[] = {
      {LogLevel::Debug, "DIWE"},
      {LogLevel::Info, "IWE"},
      {LogLevel::Warning, "WE"},
      {LogLevel::Error, "E"},
  };
  const LogLevel before = Log::ConsoleLevel();
  for (const Case& c : cases) {
    Log::SetConsoleLevel(c.chosen);
    LogCapture log;
    testing::internal::CaptureStderr();
    Log::Debug("D");
    Log::Info("I");
    Log::Warning("W");
    Log::Error("E");
    const std::string err = testing::internal::GetCapturedStderr();
    std::string shown;
    for (const char* line : {"[debug] D\n", "[info] I\n", "[warning] W\n", "[error] E\n"})
      if (err.find(line) != std::string::npos) shown += line[std::string(line).find(']') + 2];
    EXPECT_EQ(shown, c.shown) << LogLevelName(c.chosen) << ": " << err;
    EXPECT_EQ(log.Lines().size(), 4u) << "the sinks see every line";
  }
  Log::SetConsoleLevel(before);
}

TEST(LogLevelTest, NamesAndLevelsGoBothWays) {
  for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    EXPECT_EQ(LogLevelFromName(LogLevelName(level)), level);
  for (const char* name : {"", "Warning", "warn", "verbose", "error "})
    EXPECT_FALSE(LogLevelFromName(name)) << name;
}
