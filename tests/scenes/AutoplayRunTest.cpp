// Whole runs played by the bot on the real game scene, headless.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "platform/adsim/AdSimulation.h"
#include "scenes/AutoplayRun.h"
#include "support/HeadlessEngine.h"

namespace {

constexpr int64_t kFramesPerMinute = 60 * 60;

// One run from a fresh engine and an empty settings store, so nothing of an earlier run counts.
scenes::RunReport Play(uint64_t seed, int stages, int64_t maxFrames) {
  testsupport::HeadlessEngine headless(testsupport::HeadlessOptions{seed, false});
  adsim::InstallSimulatedNetworks();  // as the app does
  return scenes::PlayAutoplayRun(headless.engine(), stages, maxFrames);
}

TEST(AutoplayRunTest, TheSameSeedPlaysTheSameRun) {
  scenes::RunReport a = Play(11, 8, 10 * kFramesPerMinute);
  scenes::RunReport b = Play(11, 8, 10 * kFramesPerMinute);
  EXPECT_EQ(a.Line(), b.Line());
  EXPECT_EQ(a.stage, b.stage);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.money, b.money);
  EXPECT_EQ(a.apples, b.apples);
  EXPECT_EQ(a.frames, b.frames);
  // A run that went somewhere: past the first boss, with knives stuck and paid for.
  EXPECT_GE(a.stage, 6) << a.Line();
  EXPECT_GT(a.money, 0);
}

TEST(AutoplayRunTest, ALongRunClearsTwentyStagesWithoutErrors) {
  engine::LogCapture lines;
  scenes::RunReport r = Play(3, 21, 30 * kFramesPerMinute);
  EXPECT_EQ(r.ended, "stages") << r.Line();
  EXPECT_EQ(r.stage, 21);
  std::string errors;
  for (const engine::LogLine& line : lines.Lines())
    if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
  EXPECT_EQ(lines.CountLevel(engine::LogLevel::Error), 0) << errors;
  // Twenty logs broke on the way, the bosses of stages 5, 10, 15 and 20 among them.
  EXPECT_EQ(lines.Count(engine::LogLevel::Info, "Next Level"), 20);
}

}  // namespace
