// The app as main runs it: one game per save folder, the content checked before anything
// opens, a frame count honoured in a window, and an autoplay run without a stage target.
#include "app/App.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/DataFolder.h"

namespace {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("app-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    options.dataDir = folder.string();
    options.seed = 1;
    options.seedGiven = true;
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  app::Options options;
};

TEST_F(AppTest, ASaveFolderHoldsOneLockAtATime) {
  std::string error;
  auto first = platform::DataFolderLock::Acquire(folder.string(), &error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(platform::DataFolderLock::Acquire(folder.string(), &error));
  EXPECT_EQ(error, "another Timber Strike is running with this save folder");
  first.reset();
  EXPECT_TRUE(platform::DataFolderLock::Acquire(folder.string(), &error)) << error;
}

TEST_F(AppTest, ASecondGameOnTheSameSaveFolderSaysSoAndExitsWithOne) {
  std::string error;
  auto held = platform::DataFolderLock::Acquire(folder.string(), &error);
  ASSERT_TRUE(held) << error;
  options.headless = true;
  options.frames = 1;
  ::testing::internal::CaptureStderr();
  int rc = app::Run(options);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("timberstrike: another Timber Strike is running with this save folder\n"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(folder / "settings.sqlite3")) << "the store is left alone";
}

TEST_F(AppTest, AutoplayWithoutStagesPlaysOnUntilTheRunEnds) {
  options.autoplay = true;
  options.frames = 60 * 60;  // a minute of play: far past stage 1
  ::testing::internal::CaptureStdout();
  int rc = app::Run(options);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(out.find("run: stage=1 "), std::string::npos) << out;
  EXPECT_EQ(out.find("ended=stages"), std::string::npos) << out;
  EXPECT_TRUE(out.find("ended=gameover") != std::string::npos ||
              out.find("ended=frames") != std::string::npos)
      << out;
}

TEST_F(AppTest, AFrameCountEndsAWindowedRun) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  options.frames = 5;
  EXPECT_EQ(app::Run(options), 0);
}

}  // namespace
