// Every screen that buys something with a rewarded video, on the real scenes: a video closed
// before its countdown ends pays nothing, on either network; the same video watched to the end
// pays (so the check below can see a payout at all).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "economy/ShopWindow.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/PressGate.h"
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "records/GameManager.h"
#include "scenes/LogBlocker.h"
#include "scenes/RunDriver.h"
#include "shell/SceneNames.h"
#include "support/QuickAds.h"

using namespace engine;

namespace {

// What a video can pay, all of it read back from where it is kept.
struct Wealth {
  int apples = 0;
  long long money = 0;
  int knivesUnlocked = 0;
  double nextGift = 0.0;
  bool runGoesOn = false;  // a run ended by a strike is continued

  bool operator==(const Wealth&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Wealth& w) {
  return os << "apples " << w.apples << ", money " << w.money << ", knives " << w.knivesUnlocked
            << ", next gift " << w.nextGift << ", run goes on " << w.runGoesOn;
}

class SkippedVideoTest;

struct Caller {
  const char* name;
  // Opens the screen; then a tap on `ask` asks for the video.
  std::function<void(SkippedVideoTest&)> open;
  const char* ask;
};

struct VideoCase {
  Caller caller;
  adsim::AdsAvailability network;
  bool watchedToTheEnd;
};

void PrintTo(const VideoCase& c, std::ostream* os) {
  *os << c.caller.name;
}

class SkippedVideoTest : public RunDriver, public ::testing::WithParamInterface<VideoCase> {
 public:
  using RunDriver::StartRun;
  void Home() {
    LoadScene(scenes::kHomeScene);
    eng.RunSeconds(0.5);
  }
  void Press(std::string_view path) {
    ASSERT_TRUE(Tap(path)) << path;
    eng.RunSeconds(1.2);  // panels slide in
  }
  void Strike() {
    StartRun();
    eng.RunSeconds(0.4);
    Circle* c = log();
    Ref<Knife> blocker = PlaceBlocker(c);
    ASSERT_TRUE(blocker);
    ASSERT_NE(Throw(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return HoldBlockerUntilOver(c, blocker); }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return gm().sceneRefs().adsShowView->activeSelf(); }, 1.0))
        << "no offer";
    ASSERT_TRUE(RunUntil([] { return !PressGate::AnyShut(); }, 2.0));
  }

  Wealth Now() {
    Wealth w;
    w.apples = GameManager::Apple();
    w.money = Prefs::GetInt("BTC_Money", 0);
    for (int i = 0; i < 64; ++i)
      w.knivesUnlocked += Prefs::GetInt("KnifeUnlock_" + std::to_string(i), 0);
    w.nextGift = GameManager::NextGiftTime();
    w.runGoesOn = GamePlayManager::instance && !GameManager::isGameOver;
    return w;
  }
};

TEST_P(SkippedVideoTest, PaysOnlyForAVideoWatchedToTheEnd) {
  const VideoCase& c = GetParam();
  testsupport::InstallQuickAds(adsim::Viewer::Person, c.network);
  AdsManager::Init();
  eng.RunSeconds(0.5);
  GameManager::SetNextGiftTime(WallClock::NowLocalSeconds() - 1.0);  // a gift is due
  ASSERT_NO_FATAL_FAILURE(c.caller.open(*this));
  ASSERT_TRUE(Tap(c.caller.ask)) << c.caller.ask;
  adsim::AdSimulation& sim = adsim::AdSimulation::Get();
  ASSERT_TRUE(RunUntil([&] { return sim.IsBreakShowing(); }, 2.0)) << "no video came up";
  Wealth before = Now();
  float length = adsim::AdNetworkSettings{}.rewardedLength;
  // A skip: closed a second before the countdown ends; or a close once it has ended.
  eng.RunSeconds(c.watchedToTheEnd ? length + 0.5 : length - 1.0);
  sim.Close();
  eng.RunSeconds(8.0);  // the wheel's spin, the coins' flight
  // The wheel writes what it paid to the error log, as its rules ask.
  if (c.watchedToTheEnd && std::string_view(c.caller.name) == "Wheel")
    acceptedErrors.push_back(std::to_string(Now().money - before.money));
  if (c.watchedToTheEnd)
    EXPECT_NE(Now(), before) << "watched to the end: paid";
  else
    EXPECT_EQ(Now(), before) << "skipped: nothing paid";
}

const Caller kCallers[] = {
    {"Continue", [](SkippedVideoTest& t) { t.Strike(); }, "Watch"},
    {"Gift", [](SkippedVideoTest& t) { t.Home(); }, "Gift"},
    {"Wheel",
     [](SkippedVideoTest& t) {
       t.Home();
       t.Press("Wheel");
     },
     "Go"},
    {"VideoShopAtHome",
     [](SkippedVideoTest& t) {
       t.Home();
       t.Press("Shop");
       t.Press("FreeKnife");
     },
     "GridPanel/Grid/1"},
    {"VideoShopInARun",
     [](SkippedVideoTest& t) {
       t.StartRun();
       t.Press("Shop");
       t.Press("FreeKnife");
     },
     "GridPanel/Grid/1"},
};

std::vector<VideoCase> Cases() {
  std::vector<VideoCase> out;
  for (const Caller& caller : kCallers)
    for (auto network : {adsim::AdsAvailability::First, adsim::AdsAvailability::Second})
      for (bool watched : {false, true})
        out.push_back({caller, network, watched});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Callers, SkippedVideoTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<VideoCase>& info) {
                           const VideoCase& c = info.param;
                           return std::string(c.caller.name) +
                                  (c.network == adsim::AdsAvailability::First ? "FirstNetwork"
                                                                              : "SecondNetwork") +
                                  (c.watchedToTheEnd ? "Watched" : "Skipped");
                         });

}  // namespace
