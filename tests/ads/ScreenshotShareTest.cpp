/*
 * Checks when a screenshot is taken, where it is saved and what the player is told, without a real
 * screen. A Sharer starts shares in chosen frames, and FakeCapture writes the frame's number as
 * the file's content, so reading a file back tells which frame it came from. A Render hook also
 * records the content of the file during drawing, which shows whether a capture came before or
 * after it. Frames are counted from 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ads/DataFolder.h"
#include "ads/ScreenshotShare.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/ports/Platform.h"
#include "engine/ports/PlayerNotice.h"
#include "engine/ports/ScreenCapture.h"
#include "support/HeadlessEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes a small file naming the frame it was captured in.
class FakeCapture : public engine::ScreenCapture {
 public:
  // When false, a capture is still counted but writes no file, which stands for a capture that
  // failed.
  bool succeed = true;
  int captures = 0;
  bool CapturePng(const std::string& path) override {
    ++captures;
    if (!succeed) return false;
    std::ofstream(path, std::ios::binary) << "png of frame " << Engine::Get().frameCount();
    return true;
  }
};

// Asks for a share in the Update of the frames listed.
class Sharer : public Component {
 public:
  // A frame listed twice starts two shares in the same Update, as two taps would.
  std::vector<int64_t> frames;
  void Update() override {
    for (int64_t f : frames)
      if (f == Engine::Get().frameCount())
        StartTask(ads::ScreenshotShare::ShareAtEndOfFrame("screenshot", "", ""));
  }
};

// A missing file gives a text of its own, so it cannot be mistaken for an empty one.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScreenshotShareTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    ads::DataFolder::Set(folder.string());
    auto owned = std::make_unique<FakeCapture>();
    // The raw pointer is taken before ownership moves to Install. Tests use it to steer and count
    // captures while the fake stays installed.
    capture = owned.get();
    engine::ScreenCapture::Install(std::move(owned));
    engine::PlayerNotice::SetHandler([this](const std::string& text) { notices.push_back(text); });
    std::ofstream(Shot()) << "old";
    // Adds one entry per frame, so seenAtRender[3] is what the file held while frame 3 was drawn.
    engine.AddFrameHook(FramePhase::Render, [this] { seenAtRender.push_back(ReadFile(Shot())); });
  }
  void TearDown() override {
    engine::ScreenCapture::Install(nullptr);
    engine::PlayerNotice::SetHandler({});
    ads::DataFolder::Set("");
  }
  fs::path Shot() const { return folder / "screenshot.png"; }
  // Counts whatever is in the folder, so a temporary file left beside the screenshot would show
  // up.
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
  }

  // The game's data folder, where the screenshot goes.
  testsupport::TempFolder dataFolder;
  // Refers into dataFolder, which must stay declared above it because members are initialised in
  // that order.
  const fs::path& folder = dataFolder.path();
  FakeCapture* capture = nullptr;
  std::vector<std::string> notices;
  std::vector<std::string> seenAtRender;
  Sharer* sharer = GameObject::Create("run")->AddComponent<Sharer>();
};

TEST_F(ScreenshotShareTest, TheFileIsReplacedAtTheEndOfTheFrameOfTheTap) {
  sharer->frames = {1, 3};
  // Runs frames 0 and 1. The tap in frame 1 still sees "old" at Render, and the new file is there
  // once the frame has ended. The next two frames are 2 and 3.
  engine.RunFrames(2);
  EXPECT_EQ(seenAtRender, (std::vector<std::string>{"old", "old"}))
      << "the capture waits until the frame has been drawn";
  EXPECT_EQ(ReadFile(Shot()), "png of frame 1");
  engine.RunFrames(2);
  EXPECT_EQ(seenAtRender[3], "png of frame 1");
  EXPECT_EQ(ReadFile(Shot()), "png of frame 3") << "a second share replaces the first";
  EXPECT_EQ(FilesInFolder(), 1u);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_NE(notices[1].find(Shot().string()), std::string::npos) << notices[1];
}

// With a pictures folder each share also leaves a copy there, named with the date and time and
// never over an earlier one, and the player is told the copy's whole path.
TEST_F(ScreenshotShareTest, EachShareKeepsACopyInThePicturesFolder) {
  testsupport::TempFolder home;
  const fs::path pictures = home.path() / "Pictures";  // made by the first share
  headless.platform().picturesFolder = pictures.string();
  // 2027-01-05 14:03:59 local time.
  engine::WallClock::SetFixed(1799157839.0);
  // The clock stands still, so both shares get the same date and time and the second needs the "
  // (2)" to leave the first copy alone.
  sharer->frames = {1, 3};
  engine.RunFrames(4);
  engine::WallClock::Set({});
  const fs::path first = pictures / "Timber Strike 2027-01-05 14-03-59.png";
  const fs::path second = pictures / "Timber Strike 2027-01-05 14-03-59 (2).png";
  EXPECT_EQ(ReadFile(first), "png of frame 1");
  EXPECT_EQ(ReadFile(second), "png of frame 3") << "the second share of that second";
  EXPECT_EQ(ReadFile(Shot()), "png of frame 3");
  EXPECT_EQ(notices, (std::vector<std::string>{"The screenshot is saved as " + first.string(),
                                               "The screenshot is saved as " + second.string()}));
}

TEST_F(ScreenshotShareTest, AFailedCaptureKeepsTheEarlierFile) {
  capture->succeed = false;
  sharer->frames = {0};
  LogCapture log;
  engine.Tick();
  EXPECT_EQ(capture->captures, 1);
  EXPECT_EQ(ReadFile(Shot()), "old");
  // The failed capture left nothing beside the earlier file.
  EXPECT_EQ(FilesInFolder(), 1u);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  EXPECT_EQ(notices, (std::vector<std::string>{"The screenshot could not be saved"}));
}

TEST_F(ScreenshotShareTest, TwoTapsInOneFrameMakeOneCaptureAndOneNotice) {
  // Both taps of frame 1 share one capture. The run stops after frame 1, so the tap of frame 2 is
  // only seen in the RunFrames(1) below.
  sharer->frames = {1, 1, 2};
  engine.RunFrames(2);
  EXPECT_EQ(capture->captures, 1);
  EXPECT_EQ(ReadFile(Shot()), "png of frame 1");
  EXPECT_EQ(notices.size(), 1u);
  engine.RunFrames(1);
  EXPECT_EQ(capture->captures, 2) << "a tap in the next frame captures that frame";
  EXPECT_EQ(ReadFile(Shot()), "png of frame 2");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ScreenshotShareTest, WithoutADataFolderNothingIsCaptured) {
  ads::DataFolder::Set("");
  sharer->frames = {0};
  LogCapture log;
  engine.Tick();
  EXPECT_EQ(capture->captures, 0);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "ScreenshotShare: no data folder is set, so no screenshot is taken"),
            1);
  // A missing folder is reported in the log only, unlike a failed capture, which the player is
  // told about.
  EXPECT_TRUE(notices.empty());
}

}  // namespace
