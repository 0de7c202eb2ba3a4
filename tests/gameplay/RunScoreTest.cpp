// The score on screen: the HUD's count during a run, and the game-over view's best score, shown
// whether or not this run beat it (the "NEW BEST!" badge says when it did).
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "platform/adsim/AdSettings.h"
#include "scenes/LogBlocker.h"
#include "scenes/RunDriver.h"
#include "support/QuickAds.h"

using namespace engine;

namespace {

class RunScoreTest : public RunDriver {
 protected:
  void SetUp() override {
    RunDriver::SetUp();
    // No video: a strike goes straight to the game-over view.
    testsupport::InstallQuickAds(adsim::Viewer::WatchesToEnd, adsim::AdsAvailability::None);
    AdsManager::Init();
  }
  void EndRun() {
    Circle* c = log();
    Ref<Knife> blocker = PlaceBlocker(c);
    ASSERT_NE(Throw(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return HoldBlockerUntilOver(c, blocker); }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return gm().sceneRefs().gameOverView->activeSelf(); }, 1.0));
  }
};

TEST_F(RunScoreTest, TheHudCountsTheRunsScore) {
  StartRun();
  EXPECT_EQ(LabelText("RunScore"), "0");
  ThrowClear();
  ThrowClear();
  EXPECT_EQ(GameManager::score(), 2);
  EXPECT_EQ(LabelText("RunScore"), "2");
}

struct BestCase {
  int storedBest;
  int knivesStuck;
  const char* bestLine;
  bool badge;
};

class BestScoreTest : public RunScoreTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScoreTest, TheGameOverViewAlwaysShowsTheBest) {
  const BestCase& c = GetParam();
  GameManager::SetHighScore(c.storedBest);
  StartRun();
  for (int i = 0; i < c.knivesStuck; ++i)
    ThrowClear();
  ASSERT_NO_FATAL_FAILURE(EndRun());
  EXPECT_EQ(LabelText("GameOverView/Best"), c.bestLine);
  EXPECT_EQ(gm().sceneRefs().newBestScore->activeSelf(), c.badge);
}

INSTANTIATE_TEST_SUITE_P(Runs, BestScoreTest,
                         ::testing::Values(BestCase{10, 2, "BEST 10", false},
                                           BestCase{1, 2, "BEST 2", true},
                                           BestCase{2, 2, "BEST 2", true}));

}  // namespace
