// Content at the edges of what the load accepts still plays: the slowest knife, the smallest and
// the largest log, the most knives a stage asks for, the fastest turn. The bot's run ends (stages
// reached or game over) instead of hanging at stage 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/adsim/AdSimulation.h"
#include "scenes/AutoplayRun.h"
#include "scenes/Content.h"
#include "support/HeadlessEngine.h"

namespace fs = std::filesystem;

namespace {

TEST(ContentLimitsRunTest, ARunOnContentAtTheLimitsEndsInsteadOfHanging) {
  testsupport::TempFolder folder;
  const fs::path real = engine::Resources::Root();
  const fs::path root = folder.path() / "assets";
  fs::create_directories(root / "Configs/Json");
  fs::create_directory_symlink(fs::absolute(real / "Sprites"), root / "Sprites");
  for (const char* f : {"apple.json", "effects.json", "colors.json"})
    fs::copy_file(real / "Configs/Json" / f, root / "Configs/Json" / f);
  std::string stuck;
  for (int i = 0; i < 32; ++i)
    stuck += (i ? ", " : "") + std::to_string(i * 11);
  std::ofstream(root / "Configs/Json/logs.json") << R"({"logs": [
      {"name": "small", "rimRadiusPx": 40, "totalKnife": 1,
       "rotation": [{"time": 0.05, "z": 36000}], "levels": [{"applePosibility": 1, "apples": [0]}]},
      {"name": "large", "rimRadiusPx": 400, "totalKnife": 50,
       "rotation": [{"time": 600, "z": -36000}], "levels": [{"knives": [)" +
                                                        stuck + R"(]}]},
      {"name": "plain", "totalKnife": 1}]})";
  std::ofstream(root / "Configs/Json/knives.json")
      << R"({"default": {"name": "Slow", "sprite": "Sprites/knife_default", "speed": 20}})";
  engine::Resources::SetRoot(root.string());

  engine::LogCapture lines;
  testsupport::HeadlessEngine headless(testsupport::HeadlessOptions{5, false});
  adsim::InstallSimulatedNetworks();
  ASSERT_TRUE(ContentPlayable());
  ASSERT_EQ(Content().defaultKnife.speed, 20.0f) << "this process loaded the content before";
  scenes::RunReport r = scenes::PlayAutoplayRun(headless.engine(), 4, 60 * 60 * 10);
  EXPECT_NE(r.ended, "frames") << r.Line();
  EXPECT_GT(r.score, 0) << r.Line();
  EXPECT_EQ(lines.CountLevel(engine::LogLevel::Error), 0);
  engine::Resources::SetRoot(real.string());
}

}  // namespace
