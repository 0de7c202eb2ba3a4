// The video shop on the real home scene, opened from the knife shop's free-knife button: a locked
// knife is won by a rewarded video watched to the end, and only by the video this shop asked for.
// The pretend ad networks are started the way the home screen starts them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "economy/KnifeShop.h"
#include "economy/ShopWindow.h"
#include "engine/store/SettingsStore.h"
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "records/GameManager.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "support/GameTest.h"
#include "support/QuickAds.h"

using namespace engine;

namespace {

// Every test here goes through OpenWith before it calls window() or cell(), because the window's
// static pointer is only confirmed there. cell(i), the knife list and the KnifeUnlock_ settings
// all share one index, and knife 0 is the one that starts unlocked and selected.
class ShopWindowTest : public testsupport::GameTest {
 protected:
  // The pretend networks go in before AdsManager::Init and get half a second to start before the
  // scene loads. Settings and apples that a test needs from the start are written before this
  // call, so the scene and the window are built with them already in place.
  void OpenWith(adsim::AdsAvailability ads, adsim::Viewer viewer) {
    testsupport::InstallQuickAds(viewer, ads);
    AdsManager::Init();
    eng.RunSeconds(0.5);
    LoadScene(scenes::kHomeScene);
    ASSERT_TRUE(Tap("Shop"));
    ASSERT_TRUE(Tap("FreeKnife"));
    eng.RunSeconds(1.2);  // slid in
    ASSERT_TRUE(ShopWindow::intance) << "the window starts when it first opens";
  }
  ShopWindow& window() { return *ShopWindow::intance; }
  ShopElement* cell(int i) { return window().shopItems[static_cast<size_t>(i)].Get(); }
  adsim::AdSimulation& sim() { return adsim::AdSimulation::Get(); }
  // Taps a locked cell and waits for the video's outcome.
  void AskForVideo(int i) {
    // The grid's cells are found by their index as object name, so 3 taps "GridPanel/Grid/3".
    ASSERT_TRUE(Tap("GridPanel/Grid/" + std::to_string(i)));
    // The wait ends on any outcome, with or without a reward, and its result is not asserted; the
    // caller checks what the video did.
    RunUntil([&] { return !cell(i)->IsWaitingForVideo(); }, 40.0);
    eng.RunSeconds(0.2);
  }
};

TEST_F(ShopWindowTest, SlidesInWithTheStoredKnifeAndTheVideoBadgesOnLockedKnives) {
  OpenWith(adsim::AdsAvailability::Both, adsim::Viewer::WatchesToEnd);
  EXPECT_NEAR(window().shopUIParent->GetComponent<UIRect>()->anchoredPosition.x, 0.0f, 1e-3f);
  EXPECT_NEAR(window().shop->GetComponent<UIRect>()->anchoredPosition.x, 0.0f, 1e-3f);
  EXPECT_NEAR(window().topImg->GetComponent<UIRect>()->anchoredPosition.y,
              window().topPos->GetComponent<UIRect>()->anchoredPosition.y, 1e-3f);
  EXPECT_TRUE(cell(0)->Selected());
  EXPECT_FALSE(cell(0)->adIcon->activeSelf());
  EXPECT_TRUE(cell(1)->adIcon->activeSelf());
  EXPECT_FALSE(cell(0)->lockIcon->activeSelf());
  EXPECT_TRUE(cell(1)->lockIcon->activeSelf());
  // The padlock and the video badge share the cell without covering each other.
  auto halfWidth = [](GameObject* go) {
    // The rect's width is in local units, so it is multiplied by the world scale before it is
    // compared with world positions.
    return go->GetComponent<UIRect>()->rect().width * go->transform().lossyScale().x * 0.5f;
  };
  GameObject* badge = cell(1)->adIcon.Get();
  GameObject* lock = cell(1)->lockIcon.Get();
  // Two boxes side by side stay apart when their centres are at least both half widths apart: half
  // widths of 20 and 15 need a distance of 35.
  EXPECT_GE(std::abs(badge->transform().position().x - lock->transform().position().x),
            halfWidth(badge) + halfWidth(lock));
  // Only knife 0 counts as unlocked at this point.
  EXPECT_EQ(window().unlockKnifeCounterLbl->text,
            "1/" + std::to_string(window().shopKnifeList.size()));
}

TEST_F(ShopWindowTest, ClosedDuringItsSlideInItStaysClosedAndOpensAgainInPlace) {
  OpenWith(adsim::AdsAvailability::Both, adsim::Viewer::WatchesToEnd);
  // This first full open and close leaves the window already started, so the next opening is a
  // reopening, and that is the one cut short.
  ASSERT_TRUE(Tap("CloseVideoShop"));
  eng.RunSeconds(0.8);
  ASSERT_FALSE(window().IsOpen());
  ASSERT_TRUE(Tap("FreeKnife"));
  eng.RunSeconds(0.3);  // the grid is still sliding in
  window().Close();
  // Longer than the 1.2 seconds a whole slide-in is given, so a movement left running would have
  // brought the parts back by now.
  eng.RunSeconds(1.5);
  EXPECT_FALSE(window().IsOpen());
  // The slide-in cut short does not carry on: the parts wait off-screen, wholly beyond the
  // window's left edge.
  UIRect* lower = window().shop->GetComponent<UIRect>();
  float windowWidth = window().gameObject()->GetComponent<UIRect>()->width();
  // The left side is the right edge of the lower part, the right side the left edge of the window,
  // both measured from the centre. With a window 1000 wide and a part 800 wide, x must be -900 or
  // less.
  EXPECT_LE(lower->anchoredPosition.x + 0.5f * lower->width(), -0.5f * windowWidth);
  EXPECT_NEAR(window().topImg->GetComponent<UIRect>()->anchoredPosition.y,
              window().topPos->GetComponent<UIRect>()->anchoredPosition.y + 1000.0f, 1e-3f);
  // Opening after the cut must end at the same resting places as a normal opening, with no offset
  // left over from the broken slide.
  ASSERT_TRUE(Tap("FreeKnife"));
  eng.RunSeconds(1.2);
  EXPECT_NEAR(window().shopUIParent->GetComponent<UIRect>()->anchoredPosition.x, 0.0f, 1e-3f);
  EXPECT_NEAR(window().shop->GetComponent<UIRect>()->anchoredPosition.x, 0.0f, 1e-3f);
  EXPECT_NEAR(window().topImg->GetComponent<UIRect>()->anchoredPosition.y,
              window().topPos->GetComponent<UIRect>()->anchoredPosition.y, 1e-3f);
}

TEST_F(ShopWindowTest, AVideoWatchedToTheEndWinsTheKnife) {
  OpenWith(adsim::AdsAvailability::Both, adsim::Viewer::WatchesToEnd);
  // An ASSERT inside a helper only leaves the helper, so this wrapper is what ends the test when
  // the tap fails.
  ASSERT_NO_FATAL_FAILURE(AskForVideo(3));
  EXPECT_TRUE(cell(3)->KnifeUnlock());
  EXPECT_EQ(Prefs::GetInt("KnifeUnlock_3"), 1);
  EXPECT_TRUE(cell(3)->Selected());
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 3);
  EXPECT_FALSE(cell(3)->adIcon->activeSelf());
  EXPECT_FALSE(cell(3)->lockIcon->activeSelf()) << "the padlock is off at once";
  EXPECT_EQ(GameManager::selectedKnifeTemplate.name, window().shopKnifeList[3].knife.name);

  // Back in the knife shop the won knife shows unlocked.
  ASSERT_TRUE(Tap("CloseVideoShop"));
  eng.RunSeconds(0.8);
  EXPECT_FALSE(window().gameObject()->activeSelf()) << "slid out";
  ShopItem* item = KnifeShop::intance->shopItems[3].Get();
  EXPECT_EQ(item->bgImage->color, item->unlockKnifeBGColor);
  EXPECT_FALSE(item->lockIcon->activeSelf());
  // Knife 2 is the control: only the won knife may lose its padlock.
  EXPECT_TRUE(KnifeShop::intance->shopItems[2]->lockIcon->activeSelf());
  // Knife 0 and the won knife 3 make two.
  EXPECT_EQ(KnifeShop::intance->unlockKnifeCounterLbl->text,
            "2/" + std::to_string(window().shopKnifeList.size()));
  // ... and it is the one selected there, in the frame and in the large preview.
  EXPECT_TRUE(item->selected());
  EXPECT_FALSE(KnifeShop::intance->shopItems[0]->selected());
  EXPECT_EQ(KnifeShop::intance->selectedKnifeImageUnlock->picture,
            window().shopKnifeList[3].sprite);
}

// One way to end up without a reward; the name becomes the ending of the test's name.
struct NoRewardCase {
  const char* name;
  adsim::AdsAvailability ads;
  adsim::Viewer viewer;
};
// A separate fixture carries the parameter, so the plain TEST_F tests above and below stay
// unparameterised and still share OpenWith and AskForVideo.
class ShopWindowNoRewardTest : public ShopWindowTest,
                               public ::testing::WithParamInterface<NoRewardCase> {};

TEST_P(ShopWindowNoRewardTest, LeavesTheKnifeLocked) {
  OpenWith(GetParam().ads, GetParam().viewer);
  ASSERT_NO_FATAL_FAILURE(AskForVideo(2));
  EXPECT_FALSE(cell(2)->KnifeUnlock());
  EXPECT_FALSE(cell(2)->IsWaitingForVideo());
  EXPECT_FALSE(cell(2)->Selected()) << "a locked cell is not selected by a tap";
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0);
}

// The two rows fail at different points: in the first a video is available but is skipped, in the
// second the viewer would watch to the end but no network has a video.
const NoRewardCase kNoReward[] = {
    {"SkippedVideo", adsim::AdsAvailability::Both, adsim::Viewer::SkipsAtOnce},
    {"NoVideo", adsim::AdsAvailability::None, adsim::Viewer::WatchesToEnd},
};
INSTANTIATE_TEST_SUITE_P(Cases, ShopWindowNoRewardTest, ::testing::ValuesIn(kNoReward),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopWindowTest, TwoTapsBeforeTheOutcomeAskForOneVideo) {
  // With Viewer::Person the video stays up until the test calls Close, which leaves time for a
  // second tap while the first is undecided.
  OpenWith(adsim::AdsAvailability::Both, adsim::Viewer::Person);
  cell(2)->OnTap();
  ASSERT_TRUE(sim().IsBreakShowing());
  // OnTap is called directly, so the tap reaches the cell even while the video is showing, and the
  // cell itself has to ignore it.
  cell(2)->OnTap();
  eng.RunSeconds(6.0);  // played to its end
  ASSERT_TRUE(sim().breakPlayed());
  sim().Close();
  eng.RunSeconds(1.0);
  EXPECT_TRUE(cell(2)->KnifeUnlock());
  EXPECT_FALSE(sim().IsBreakShowing()) << "no second video";
}

TEST_F(ShopWindowTest, AWatchedVideoOfAnotherScreenUnlocksNothing) {
  OpenWith(adsim::AdsAvailability::Both, adsim::Viewer::WatchesToEnd);
  // The reward notice is posted with success while no cell has asked for a video, so each cell
  // must check its own waiting state before it unlocks.
  Notification::NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, true);
  for (int i = 1; i < static_cast<int>(window().shopItems.size()); ++i)
    EXPECT_FALSE(cell(i)->KnifeUnlock()) << i;
}

TEST_F(ShopWindowTest, ARandomUnlockWithEveryKnifeUnlockedTakesNothing) {
  for (int i = 1; i < 100; ++i)
    Prefs::SetInt("KnifeUnlock_" + std::to_string(i), 1);
  // 600 is more than the 250 that pays for an unlock in the next test, so a lack of apples cannot
  // be why nothing happens.
  GameManager::SetApple(600);
  OpenWith(adsim::AdsAvailability::Both, adsim::Viewer::WatchesToEnd);
  // Opening the shops may already have clicked, so the count is compared with this starting value.
  int buttons = audio->PlayCount("button");
  window().UnlockRandomKnife();
  // Checked before any frame runs: with nothing to draw from, the draw must not even begin.
  EXPECT_FALSE(window().unlockingRandom);
  eng.RunSeconds(1.0);
  EXPECT_EQ(GameManager::Apple(), 600);
  EXPECT_EQ(audio->PlayCount("button"), buttons + 1);
  EXPECT_EQ(audio->PlayCount("tick"), 0);
}

TEST_F(ShopWindowTest, TheApplesUnlockTheSelectedOrARandomLockedKnife) {
  // Unlocks everything from 2 up and leaves knife 1 as the only possible draw, which makes the
  // random result predictable. With 10 shop knives, i runs from 2 to 10.
  for (int i = 2; i < static_cast<int>(Content().shopKnives.size()) + 1; ++i)
    Prefs::SetInt("KnifeUnlock_" + std::to_string(i), 1);
  // Exactly the price of one unlock, so the balance ends at 0.
  GameManager::SetApple(250);
  OpenWith(adsim::AdsAvailability::Both, adsim::Viewer::WatchesToEnd);
  ASSERT_FALSE(cell(1)->KnifeUnlock());
  window().UnlockRandomKnife();
  // The draw runs over several frames, and the knife and the apples are settled only when the flag
  // drops.
  ASSERT_TRUE(RunUntil([&] { return !window().unlockingRandom; }, 2.0));
  EXPECT_TRUE(cell(1)->KnifeUnlock()) << "the only locked knife";
  EXPECT_EQ(GameManager::Apple(), 0);
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 1);
  // Without apples, or on an unlocked knife, the apple unlock only clicks.
  int buttons = audio->PlayCount("button");
  // Knife 1 is now selected and unlocked and the balance is 0, so both reasons to refuse apply.
  // The single "unlock" sound counted below is the one from the draw.
  window().UnlockKnife();
  EXPECT_EQ(audio->PlayCount("button"), buttons + 1);
  EXPECT_EQ(audio->PlayCount("unlock"), 1);
}

TEST_F(ShopWindowTest, ABalanceThatFallsDuringTheDrawCancelsTheUnlock) {
  // Knives 1 and 2 both stay locked, so the draw has a real choice to run through.
  for (int i = 3; i < static_cast<int>(Content().shopKnives.size()) + 1; ++i)
    Prefs::SetInt("KnifeUnlock_" + std::to_string(i), 1);
  GameManager::SetApple(250);
  OpenWith(adsim::AdsAvailability::Both, adsim::Viewer::WatchesToEnd);
  window().UnlockRandomKnife();
  eng.RunSeconds(0.3);
  // The draw began with enough apples and is still running. The balance has to be checked again at
  // its end, otherwise the price of 250 would be taken from 10.
  GameManager::SetApple(10);
  ASSERT_TRUE(RunUntil([&] { return !window().unlockingRandom; }, 2.0));
  EXPECT_EQ(GameManager::Apple(), 10);
  EXPECT_FALSE(cell(1)->KnifeUnlock());
  EXPECT_FALSE(cell(2)->KnifeUnlock());
  // The cancelled draw leaves the selection on knife 0.
  EXPECT_TRUE(cell(0)->Selected());
  EXPECT_EQ(ToastText(), "Opps! Don't have enough apples");
}

TEST_F(ShopWindowTest, TheBackKeyClosesTheVideoShopFirst) {
  OpenWith(adsim::AdsAvailability::Both, adsim::Viewer::WatchesToEnd);
  eng.RunSeconds(3.0);
  PressBack();
  eng.RunSeconds(0.8);
  EXPECT_FALSE(window().gameObject()->activeSelf());
  EXPECT_TRUE(KnifeShop::intance->IsOpen());
  PressBack();
  EXPECT_FALSE(KnifeShop::intance->IsOpen());
  // The second press is used up by closing the knife shop and does not also reach the home
  // screen's exit prompt.
  EXPECT_NE(ToastText(), "Press again to exit game");
}

}  // namespace
