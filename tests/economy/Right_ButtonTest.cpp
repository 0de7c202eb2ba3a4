// The gift button on the real home screen: its countdown and "READY!", a payout bought with a
// watched video, and the taps and outcomes that must pay nothing.
#include "economy/Right_Button.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/HomeRewards.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UIFadeGroup.h"
#include "records/GameManager.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace {

// The helpers look their objects up on every call, so they stay valid when a test opens the home
// screen again.
class Right_ButtonTest : public HomeRewards {
 protected:
  Right_Button* gift() { return FindComponent<Right_Button>("Gift"); }
  std::string label() { return LabelText("GiftLabel"); }
  Button* button() { return FindComponent<Button>("Gift"); }
  // The screen is looked up with inactive objects included, because the tests also ask about it
  // while it is hidden.
  GameObject* blackScreen() { return Find("GiftBlackScreen", true); }
  // Runs until the next once-a-second refresh has written the label anew.
  void NextRefresh() { eng.RunSeconds(1.0); }
};

TEST_F(Right_ButtonTest, AFirstLaunchShowsABlinkingReadyAndPaysAWatchedVideo) {
  OpenHome();
  ASSERT_TRUE(gift());
  EXPECT_EQ(label(), "READY!");
  EXPECT_TRUE(button()->interactable);
  // The label fades out and back in within each second.
  FadeGroup* group = gift()->giftLableGroup.Get();
  ASSERT_TRUE(group);
  float lowest = 1.0f;
  // The predicate always returns false, so RunUntil uses up the whole second and the lambda merely
  // samples the alpha as it goes. Reaching the time limit is the expected result, hence
  // ASSERT_FALSE.
  ASSERT_FALSE(RunUntil(
      [&] {
        lowest = std::min(lowest, group->alpha);
        return false;
      },
      1.0));
  EXPECT_LT(lowest, 0.2f);
  eng.RunSeconds(0.9);
  EXPECT_GT(group->alpha, 0.8f);

  int apples = GameManager::Apple();
  int money = Money();
  ASSERT_TRUE(Tap("Gift"));
  ASSERT_TRUE(WatchVideo());
  int paid = GameManager::Apple() - apples;
  // Inclusive lower and exclusive upper bound: 40 to 69 apples, and 1000 to 4999 for the wallet
  // below.
  EXPECT_GE(paid, 40);
  EXPECT_LT(paid, 70);
  EXPECT_TRUE(blackScreen()->activeSelf()) << "the payout dims the screen";
  EXPECT_TRUE(blackScreen()->GetComponentInChildren<ParticleSystem>()) << "under its stars";
  EXPECT_EQ(audio->PlayCount("gift"), 1);
  EXPECT_FALSE(button()->interactable);
  NextRefresh();
  // The countdown drops fractions, so anything from 179 up to just under 180 seconds reads as 2
  // minutes 59.
  EXPECT_EQ(label(), "00:02:59");
  // Together with the refresh above this makes 2.5 seconds, past the two seconds for which the
  // screen stays dimmed.
  eng.RunSeconds(1.5);
  EXPECT_FALSE(blackScreen()->activeSelf()) << "hidden two seconds after the payout";
  int wallet = Money() - money;
  EXPECT_GE(wallet, 1000);
  EXPECT_LT(wallet, 5000);
  // The accepted range is 175.4 to 177.6 seconds. The 2.5 seconds run here leave 177.5, and the
  // rest is room for time that passes inside WatchVideo after the payout.
  EXPECT_NEAR(GameManager::RemendingTimeSpanForGift(), 180.0 - 3.5, 1.1);

  // Due again three minutes later.
  ASSERT_TRUE(RunUntil([&] { return label() == "READY!"; }, 180.0));
  EXPECT_TRUE(button()->interactable);
}

TEST_F(Right_ButtonTest, ASecondTapWhileAVideoIsPendingAsksOnce) {
  // This viewer leaves closing the video to the test, so there is time for a second tap while it
  // shows.
  OpenHome(adsim::AdsAvailability::Both, adsim::Viewer::Person);
  // Counting starts before the first tap so that no outcome is missed.
  CountVideoOutcomes();
  int apples = GameManager::Apple();
  ASSERT_TRUE(Tap("Gift"));
  ASSERT_TRUE(RunUntil([&] { return sim().IsBreakShowing(); }, 2.0));
  // The press has to reach the button for the test to mean anything; it is the pending request
  // that must keep it from asking again.
  ASSERT_TRUE(Click("Gift")) << "the button is still tappable under the video";
  ASSERT_TRUE(RunUntil([&] { return sim().breakPlayed(); }, 10.0));
  sim().Close();
  eng.RunSeconds(0.5);
  EXPECT_EQ(outcomes, 1) << "one video asked for, one outcome";
  EXPECT_GT(GameManager::Apple(), apples);
}

// The button pays for a successful outcome only while its own request is pending. The first
// outcome arrives before it has asked, the second after its request was refused, so neither
// belongs to it.
TEST_F(Right_ButtonTest, OutcomesThatAreNotAWatchedVideoOfItsOwnPayNothing) {
  OpenHome(adsim::AdsAvailability::None);
  int apples = GameManager::Apple();
  // Another screen's video.
  PostVideoOutcome(true);
  // Its own, refused: no video at all.
  ASSERT_TRUE(Tap("Gift"));
  // The refusal has to clear the flag at once, or the successful outcome posted next would be
  // taken for the button's own.
  EXPECT_FALSE(gift()->isViewAd());
  PostVideoOutcome(true);
  eng.RunSeconds(1.0);
  EXPECT_EQ(GameManager::Apple(), apples);
  EXPECT_EQ(label(), "READY!") << "still due";
  EXPECT_TRUE(button()->interactable);
}

TEST_F(Right_ButtonTest, PayoutsStayWithinTheirBounds) {
  OpenHome();
  Random::Seed(7);
  std::set<int> applesSeen, moneySeen;
  for (int i = 0; i < 40; ++i) {
    int apples = GameManager::Apple();
    int money = Money();
    // Called directly, the payout needs neither a video nor a due gift, so 40 of them can follow
    // one another.
    gift()->OnGiftClick();
    // The wallet's count-up ends before the next payment.
    eng.RunSeconds(1.2);
    int a = GameManager::Apple() - apples, m = Money() - money;
    ASSERT_GE(a, 40);
    ASSERT_LE(a, 69);
    ASSERT_GE(m, 1000);
    ASSERT_LE(m, 4999);
    applesSeen.insert(a);
    moneySeen.insert(m);
  }
  // There are 30 possible apple amounts; more than 10 different ones in 40 draws rules out a
  // constant or a nearly constant payout.
  EXPECT_GT(applesSeen.size(), 10u) << "drawn, not fixed";
  EXPECT_GT(moneySeen.size(), 10u);
}

TEST_F(Right_ButtonTest, WithoutAWalletButtonTheGiftPaysNothing) {
  OpenHome();
  ASSERT_TRUE(Wallter_Button::intance);
  DestroyImmediate(Wallter_Button::intance->gameObject());
  int apples = GameManager::Apple();
  LogCapture log;
  gift()->OnGiftClick();
  EXPECT_EQ(GameManager::Apple(), apples);
  // A gift that could not be paid must not start the next countdown, or the player would lose it.
  EXPECT_TRUE(GameManager::GiftAvalible()) << "the gift stays due";
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

// Shared by the two tests of the held countdown, which both count this exact line.
constexpr const char* kHeldLine =
    "The next gift was due more than 3 minutes from now (the clock moved); it is due in 3 minutes";

// The clock is fixed 49 hours and half a second before the stored moment, so 176400.5 seconds
// would remain. More than one interval counts as a clock that moved, and the moment is stored anew
// at 180 seconds from now. Because the clock stands still, the label reads exactly 00:03:00.
TEST_F(Right_ButtonTest, AClockSetBackWaitsNoLongerThanTheInterval) {
  OpenHome();
  gift()->OnGiftClick();
  // The device's clock goes back two days after the payout: the wait is held to three minutes.
  WallClock::SetFixed(GameManager::NextGiftTime() - 49 * 3600.0 - 0.5);
  LogCapture log;
  NextRefresh();
  EXPECT_EQ(label(), "00:03:00");
  EXPECT_EQ(log.Count(LogLevel::Warning, kHeldLine), 1);
  EXPECT_FALSE(button()->interactable);
  EXPECT_NEAR(GameManager::RemendingTimeSpanForGift(), 180.0, 1e-3) << "stored again";
  // The fixed clock moves only by hand: 180 - 1 leaves 179 seconds. The new moment is within the
  // interval, so no second warning follows.
  WallClock::Advance(1.0);
  NextRefresh();
  EXPECT_EQ(label(), "00:02:59");
  EXPECT_EQ(log.Count(LogLevel::Warning, kHeldLine), 1) << "once per jump";
}

// A stored moment that lies further ahead than one interval, as text because that is how the
// setting is kept.
struct StoredGiftCase {
  const char* name;
  std::string stored;  // "LastBonusTime" as another run left it
};

TEST_F(Right_ButtonTest, AStoredGiftMomentFarAheadIsHeldToOneInterval) {
  // A run with the clock 60 years ahead, and the largest file time there is.
  const double ahead = kStart + 60.0 * 365 * 86400.0;
  const StoredGiftCase cases[] = {
      {"60 years ahead", std::to_string(GameManager::LocalToFileTime(ahead))},
      {"the 64-bit maximum", "9223372036854775807"},
  };
  for (const StoredGiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before the home screen opens, since the button has to meet the value when the screen
    // starts.
    Prefs::SetString("LastBonusTime", c.stored);
    LogCapture log;
    OpenHome();
    // Two readings are accepted because opening the screen itself takes some of the held three
    // minutes.
    EXPECT_TRUE(label() == "00:02:59" || label() == "00:02:58") << label();
    EXPECT_EQ(log.Count(LogLevel::Warning, kHeldLine), 1);
    EXPECT_LE(GameManager::RemendingTimeSpanForGift(), 180.0);
    EXPECT_GT(GameManager::RemendingTimeSpanForGift(), 170.0);
  }
}

// 2147483647 is the largest 32-bit int, so adding the 40 to 69 apples of a gift has to stop there
// instead of wrapping to a negative count.
TEST_F(Right_ButtonTest, AGiftAtTheTopOfTheApplesStaysThere) {
  OpenHome();
  GameManager::SetApple(2147483647);
  gift()->OnGiftClick();
  EXPECT_EQ(GameManager::Apple(), 2147483647);
}

struct CountdownCase {
  double seconds;
  const char* text;
};

// Fractions are cut, not rounded: 179.99 gives 2:59. Hours do not roll over into days and may take
// more than two digits: 123 * 3600 + 61 seconds give 123:01:01.
TEST(Right_ButtonCountdown, WritesWholeHoursMinutesAndSeconds) {
  const CountdownCase cases[] = {
      {180.0, "00:03:00"},
      {179.99, "00:02:59"},
      {59.5, "00:00:59"},
      {3599.0, "00:59:59"},
      {3600.0, "01:00:00"},
      {49 * 3600.0, "49:00:00"},
      {123 * 3600.0 + 61.0, "123:01:01"},
      {0.4, "00:00:00"},
  };
  for (const CountdownCase& c : cases)
    EXPECT_EQ(Right_Button::Countdown(c.seconds), c.text) << c.seconds;
}

}  // namespace
