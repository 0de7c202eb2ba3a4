#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsTestSupport.h"
#include "engine/core/WallClock.h"
#include "engine/ports/FirstAdNetwork.h"
#include "engine/ports/SecondAdNetwork.h"
#include "shell/CommonConfigs.h"

using adsim::AdNetworkId;
using adsim::AdsAvailability;
using adsim::AdSimulation;
using engine::LogCapture;
namespace Prefs = engine::Prefs;
using engine::WallClock;

namespace {

class AdsManagerTest : public adstest::AdsTest {
 protected:
  // Some tests fix the clock, which is static; resetting it here keeps their date out of the tests
  // that follow.
  ~AdsManagerTest() override { WallClock::Set({}); }
};

// One combination of ready networks and what a request for a rewarded video should do with it.
struct ReadinessCase {
  const char* name;
  AdsAvailability availability;
  bool startFirstNetwork;  // false: the first network's rewarded ad is not even made
  bool expectBreak;
  // Compared only when a video is expected; in the case with none ready the value has no effect.
  AdNetworkId expectNetwork;
  // A show through the second network adds one listener; a show through the first adds none.
  int expectListeners;
  std::vector<std::string> expectPosts;  // inside the call
};

// Names the case in test output.
void PrintTo(const ReadinessCase& c, std::ostream* os) {
  *os << c.name;
}

// Kept apart from the fixture above because it takes its cases as parameters and leaves the clock
// alone.
class PlayRewardVideoAdTest : public adstest::AdsTest,
                              public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(PlayRewardVideoAdTest, ShowsTheFirstReadyNetworkElsePostsNotAdAndFalse) {
  const ReadinessCase& c = GetParam();
  // Set before either network starts, so the loads that follow are answered accordingly.
  AdSimulation::Configure(c.availability);
  if (c.startFirstNetwork) AdmobManager::instance().Init();
  // Started directly rather than through AdsManager::Init, which lets a case leave the first
  // network unstarted.
  engine::SecondAdNetwork::Current().Initialize(CommonConfigs::VideoAdsAppId, false);
  LetAdsLoad();

  EXPECT_EQ(AdsManager::IsRewardVideoReady(), c.expectBreak);
  EXPECT_TRUE(recorder.posts.empty()) << "asking shows nothing";
  AdsManager::PlayRewardVideoAd();
  // Compared before a frame runs, so with no video ready both posts must come from within the
  // call, "NotAd" first.
  EXPECT_EQ(recorder.posts, c.expectPosts);
  EXPECT_EQ(Sim().IsBreakShowing(), c.expectBreak);
  if (c.expectBreak) {
    EXPECT_EQ(Sim().breakNetwork(), c.expectNetwork);
  }
  EXPECT_EQ(Sim().secondListenerCount(), c.expectListeners);

  // A video is still running after one second; its result would be posted at its end.
  engine.RunSeconds(1.0);
  EXPECT_EQ(recorder.posts, c.expectPosts) << "nothing more while the video plays";
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Readiness, PlayRewardVideoAdTest,
    ::testing::Values(
        ReadinessCase{
            "BothReadyTheFirstWins", AdsAvailability::Both, true, true, AdNetworkId::First, 0, {}},
        ReadinessCase{
            "OnlyTheFirstReady", AdsAvailability::First, true, true, AdNetworkId::First, 0, {}},
        ReadinessCase{
            "OnlyTheSecondReady", AdsAvailability::Second, true, true, AdNetworkId::Second, 1, {}},
        ReadinessCase{"FirstNotMadeYetSecondReady",
                      AdsAvailability::Both,
                      false,
                      true,
                      AdNetworkId::Second,
                      1,
                      {}},
        ReadinessCase{"NoneReady",
                      AdsAvailability::None,
                      true,
                      false,
                      AdNetworkId::First,
                      0,
                      {"NotAd", "ViewRewardAd:false"}}),
    [](const ::testing::TestParamInfo<ReadinessCase>& info) { return info.param.name; });

TEST_F(AdsManagerTest, EveryShowThroughTheSecondNetworkLeavesOneMoreListenerForGood) {
  // With the second network as the sole source, the shows below all go through it.
  AdSimulation::Configure(AdsAvailability::Second);
  AdSimulation::ConfigureViewer(adsim::Viewer::WatchesToEnd);
  AdsManager::Init();
  LetAdsLoad();

  AdsManager::PlayRewardVideoAd();
  // Six seconds let the video reach its end, where the listeners post the result.
  engine.RunSeconds(6.0);
  EXPECT_EQ(recorder.posts, std::vector<std::string>{"ViewRewardAd:true"});

  recorder.posts.clear();
  AdsManager::PlayRewardVideoAd();
  engine.RunSeconds(6.0);
  // The listener of the first show is still there beside the new one, so a single video is
  // answered twice.
  EXPECT_EQ(recorder.posts, (std::vector<std::string>{"ViewRewardAd:true", "ViewRewardAd:true"}));
  EXPECT_EQ(Sim().secondListenerCount(), 2);

  // The interstitial "video" adds no listener, and its finish reaches the two left behind.
  recorder.posts.clear();
  AdsManager::PlayInterstitial();
  ASSERT_TRUE(Sim().IsBreakShowing());
  EXPECT_EQ(Sim().breakFormat(), adsim::AdFormat::Interstitial);
  engine.RunSeconds(6.0);
  EXPECT_EQ(recorder.posts, (std::vector<std::string>{"ViewRewardAd:true", "ViewRewardAd:true"}));
  EXPECT_EQ(Sim().secondListenerCount(), 2);
}

TEST_F(AdsManagerTest, PlayInterstitialWithNothingReadyPostsNothingAndLogsNothing) {
  // The unstarted round has to come first, because the networks stay started once Init has run.
  for (bool started : {false, true}) {
    SCOPED_TRACE(started ? "networks started, nothing served" : "networks not started");
    AdSimulation::Configure(AdsAvailability::None);
    if (started) {
      AdsManager::Init();
      LetAdsLoad();
    }
    // Begins after the start-up loads, so their failure lines are not counted against
    // PlayInterstitial.
    LogCapture log;
    AdsManager::PlayInterstitial();
    engine.RunFrames(10);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(recorder.posts.empty());
    EXPECT_FALSE(Sim().IsBreakShowing());
  }
}

// A build that installs no ad networks: the engine's stand-ins serve nothing, so no video is
// offered, the screen that asks is answered at once, and each start is warned about.
TEST_F(AdsManagerTest, WithNoNetworkInstalledNoVideoIsOfferedAndTheStartsAreWarned) {
  // Both are removed before Init, so that the start itself meets the missing networks.
  engine::FirstAdNetwork::Install(nullptr);
  engine::SecondAdNetwork::Install(nullptr);
  LogCapture log;
  AdsManager::Init();
  LetAdsLoad();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "No first ad network is installed, so it was not started"),
            1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "No second ad network is installed; the call was ignored"),
            1);
  // The two warnings are the whole log: no load was attempted that could add a line.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_FALSE(AdmobManager::instance().rewardedAd) << "the first network never became ready";

  EXPECT_FALSE(AdsManager::IsRewardVideoReady());
  AdsManager::PlayRewardVideoAd();
  EXPECT_EQ(recorder.posts, (std::vector<std::string>{"NotAd", "ViewRewardAd:false"}));
  // This creates ad objects even without a network, which is why the interstitial below can be
  // asked whether it is loaded.
  AdsManager::RequestAds();  // ads that never load
  LetAdsLoad();
  EXPECT_FALSE(AdsManager::IsRewardVideoReady());
  EXPECT_EQ(AdmobManager::instance().interstitial->IsLoaded(), false);
}

TEST_F(AdsManagerTest, InitRunsOncePerProcess) {
  // The first start falls on the 5th, and that day is what Init stores.
  WallClock::SetFixed(WallClock::FromDate({2024, 3, 5, 10, 0, 0}));
  AdsManager::Init();
  EXPECT_TRUE(AdsManager::isInit);
  EXPECT_EQ(Sim().secondGameId(), CommonConfigs::VideoAdsAppId);
  EXPECT_FALSE(Sim().secondTestMode());

  // Back on the home screen the next day: nothing is written and nothing starts again.
  WallClock::SetFixed(WallClock::FromDate({2024, 3, 6, 10, 0, 0}));
  // Values a second start would change: a new day sets the count to 0, and a login time of 0 is
  // replaced by the clock.
  Prefs::SetInt("AdCount", 3);
  Prefs::SetInt("Frist_LoginTime", 0);
  LogCapture log;
  AdsManager::Init();
  LetAdsLoad();
  // Still the 5th although the clock says the 6th, so the second Init wrote nothing.
  EXPECT_EQ(Prefs::GetInt("AdDay"), 5);
  EXPECT_EQ(Prefs::GetInt("AdCount"), 3);
  EXPECT_EQ(Prefs::GetInt("Frist_LoginTime"), 0);
  EXPECT_EQ(Sim().secondInitializeCalls(), 1);
  // No frame ran before this log began, so it catches the load of the first Init. A second start
  // would bring the count to 2.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "HandleRewardedAdLoaded event received"), 1)
      << "the first network was started once";
}

// A clock time, the settings found at start-up, and the counter and login stamp expected
// afterwards.
struct DayCase {
  const char* name;
  double clock;  // local seconds
  // Zero here or in storedLogin means that the key is not written, as on a device that has never
  // run the game.
  int storedDay;
  int storedLogin;
  int expectCount;
  int expectLogin;
};

// Only the day of the month is compared: 5 March and 5 April count as the same day, so the counter
// keeps its 7, while 6 March resets it to 0.
TEST_F(AdsManagerTest, InitResetsTheCounterOnANewDayOfTheMonthAndStampsTheFirstStartOnce) {
  const double march5 = WallClock::FromDate({2024, 3, 5, 10, 0, 0});
  const double march6 = WallClock::FromDate({2024, 3, 6, 10, 0, 0});
  const double april5 = WallClock::FromDate({2024, 4, 5, 10, 0, 0});
  const std::vector<DayCase> cases = {
      {"first start on this device", march5, 0, 0, 0, static_cast<int>(march5)},
      {"a new day of the month", march6, 5, 123, 0, 123},
      {"the same day of a later month keeps the count", april5, 5, 123, 7, 123},
      // The stamp is cut to its low 32 bits: 5e9 - 2^32, and 2^31 + 10 - 2^32.
      {"a stamp past 32 bits", 5000000000.0, 0, 0, 0, 705032704},
      {"a stamp past 31 bits", 2147483658.0, 0, 0, 0, -2147483638},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Left true by the previous round, it would make Init return without doing its work.
    AdsManager::isInit = false;
    // Gives the round a store without the keys of the previous one; otherwise a stored 123 would
    // stand in for the missing stamp.
    Prefs::Install(nullptr);
    WallClock::SetFixed(c.clock);
    if (c.storedDay != 0) Prefs::SetInt("AdDay", c.storedDay);
    if (c.storedLogin != 0) Prefs::SetInt("Frist_LoginTime", c.storedLogin);
    // Written in each round, so that a 0 afterwards means a reset and a 7 means the count was
    // kept.
    Prefs::SetInt("AdCount", 7);

    AdsManager::Init();
    EXPECT_EQ(Prefs::GetInt("AdCount"), c.expectCount);
    // Holds in both situations: a new day is written, and an unchanged one already matches.
    EXPECT_EQ(Prefs::GetInt("AdDay"), WallClock::ToDate(c.clock).day);
    EXPECT_EQ(Prefs::GetInt("Frist_LoginTime"), c.expectLogin);
  }
}

}  // namespace
