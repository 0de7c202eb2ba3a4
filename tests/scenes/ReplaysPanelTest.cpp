// The home screen's Replays panel on the real scene: it lists the kept replays newest first a
// page at a time, says why one cannot be played, and exports a copy into the pictures folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"
#include "scenes/Replays.h"
#include "scenes/ReplaysPanel.h"
#include "support/GameTest.h"
#include "support/HeadlessEngine.h"

namespace fs = std::filesystem;

namespace {

// Tests save replay files with Keep, load the home scene, then tap through the panel and read its
// labels back. SetUp points the game's replay folder at the same temporary directory Keep writes
// to, so the panel lists just those files. Keep has to run before the panel is opened.
class ReplaysPanelTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    scenes::SetReplayFolder(replays.string());
  }
  // The replay folder is set through a free function and would outlive the fixture, so it is reset
  // here.
  void TearDown() override {
    scenes::SetReplayFolder("");
    GameTest::TearDown();
  }
  // A replay of this game with this score, kept as a new file.
  void Keep(int score, const std::string& content = ContentHash()) {
    Replay r;
    r.gameVersion = scenes::GameVersion();
    r.contentHash = content;
    // The score's last digit is the minute, so scores 1 to 9 are dated in rising order; 10 would
    // wrap to 10:00.
    r.date = "2027-01-05 10:0" + std::to_string(score % 10);
    r.endFrame = 100;
    r.result = "run: stage=3 score=" + std::to_string(score) + " ended=gameover";
    ASSERT_EQ(scenes::SaveReplay(replays.string(), r).index(), 0u);
  }

  testsupport::TempFolder folder;
  // Built from folder, so it must stay declared after it.
  fs::path replays = folder.path() / "replays";
};

TEST_F(ReplaysPanelTest, ListsTheNewestFirstAPageAtATime) {
  // Two more than a page: with six rows, scores 8 to 3 fill page one and 2 and 1 are left for page
  // two.
  for (int score = 1; score <= scenes::kReplayRowsPerPage + 2; ++score)
    Keep(score);
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(Tap("Replays"));
  eng.Tick();
  EXPECT_EQ(LabelText("Replay1/What"), "Stage 3   Score 8");
  EXPECT_EQ(LabelText("Replay1/When"), "2027-01-05 10:08");
  EXPECT_EQ(LabelText("ReplaysPage"), "1 / 2");
  ASSERT_TRUE(Tap("ReplaysNext"));
  eng.Tick();
  EXPECT_EQ(LabelText("ReplaysPage"), "2 / 2");
  EXPECT_EQ(LabelText("Replay2/What"), "Stage 3   Score 1");
  EXPECT_FALSE(Find("Replay3"));
  ASSERT_TRUE(Tap("CloseReplays"));
  eng.Tick();
  EXPECT_FALSE(Find("ReplaysPanel"));
}

TEST_F(ReplaysPanelTest, AReplayOfOtherContentSaysWhyAndStaysHome) {
  Keep(5, "0123456789abcdef");
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(Tap("Replays"));
  eng.Tick();
  ASSERT_TRUE(Tap("Watch1"));
  RunUntil([this] { return Find("Message") != nullptr; }, 1.0);
  EXPECT_NE(LabelText("Message").find("other content"), std::string::npos) << LabelText("Message");
  // Gives a wrongly started scene load time to show before the scene name is checked.
  headless.RunSeconds(1.0);
  EXPECT_EQ(SceneName(), scenes::kHomeScene);
}

TEST_F(ReplaysPanelTest, ExportCopiesTheFileIntoThePicturesFolder) {
  Keep(5);
  platform->picturesFolder = (folder.path() / "Pictures").string();
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(Tap("Replays"));
  eng.Tick();
  ASSERT_TRUE(Tap("Export1"));
  int copies = 0;
  // No frame runs after the tap, so the copy must be written within it. The iterator throws if the
  // folder is missing, and the test does not create it.
  for (const auto& e : fs::directory_iterator(platform->picturesFolder)) {
    EXPECT_EQ(e.path().extension(), ".replay") << e.path();
    ++copies;
  }
  EXPECT_EQ(copies, 1);
  RunUntil([this] { return !ToastText().empty(); }, 1.0);
  EXPECT_NE(ToastText().find("exported"), std::string::npos) << ToastText();
}

}  // namespace
