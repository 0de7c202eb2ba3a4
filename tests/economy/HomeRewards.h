// The home screen with its rewards, for the gift and wheel tests: the real home scene, the wall
// clock following the game's clock from a fixed moment, and the pretend ad networks started the
// way the home screen starts them, each serving (or not) as a case asks.
#pragma once

#include <string>

#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "shell/SceneNames.h"
#include "support/GameTest.h"
#include "support/QuickAds.h"
#include "wallet/BTC_Manager.h"

class HomeRewards : public testsupport::GameTest {
 protected:
  // A Thursday noon, in local seconds.
  static constexpr double kStart = 1.7e9;

  // Loads the home screen with `ads` serving and `viewer` in front of the videos, and lets the
  // corner buttons glide in and the first loads end.
  void OpenHome(adsim::AdsAvailability ads = adsim::AdsAvailability::Both,
                adsim::Viewer viewer = adsim::Viewer::WatchesToEnd) {
    engine::WallClock::Set([this] { return kStart + now(); });
    testsupport::InstallQuickAds(viewer, ads);
    LoadScene(scenes::kHomeScene);
    eng.RunSeconds(1.0);
  }

  adsim::AdSimulation& sim() { return adsim::AdSimulation::Get(); }
  static int Money() { return BTC::BTC_Manager::StoredMoney(); }
  // Runs frames until the video is up, then until it has closed and its outcome is posted.
  bool WatchVideo() {
    bool watched = RunUntil([this] { return sim().IsBreakShowing(); }, 2.0) &&
                   RunUntil([this] { return !sim().IsBreakShowing(); }, 10.0);
    eng.RunFrames(3);
    return watched;
  }
  // Counts the posts of "ViewRewardAd" from now on.
  void CountVideoOutcomes() {
    Notification::NotificationCenter::Default().Register(
        std::string(NotificationKey::ViewRewardAd), &outcomes,
        [this](const Notification::NotificationMessage&) { ++outcomes; });
  }
  void TearDown() override {
    Notification::NotificationCenter::Default().RemoveRegister(NotificationKey::ViewRewardAd,
                                                               &outcomes);
    testsupport::GameTest::TearDown();
    engine::WallClock::Set({});
  }
  // A watched video's outcome, as the network that showed it posts it.
  static void PostVideoOutcome(bool rewarded) {
    Notification::NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, rewarded);
  }

  int outcomes = 0;
};
