// What the ad tests share: the headless engine (an empty settings file of its own) with a fresh
// ad service (the simulated networks installed as the app installs them), the ad adapters as a
// fresh process has them, and a recorder of the ad notifications.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/adsim/FirstNetAd.h"
#include "platform/adsim/FirstNetBanner.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "support/FreshAds.h"
#include "support/HeadlessEngine.h"

namespace adstest {

// Records every "ViewRewardAd" and "NotAd" post as "ViewRewardAd:true", "ViewRewardAd:false" or
// "NotAd" ("...:bad payload" when the payloads are not what the game reads).
class PostRecorder {
 public:
  PostRecorder() {
    auto& center = Notification::NotificationCenter::Default();
    center.Register(NotificationKey::ViewRewardAd, this,
                    [this](const Notification::NotificationMessage& m) {
                      const bool* value = std::any_cast<bool>(&m.objectInfo);
                      if (!value || m.objectMsg.has_value()) {
                        posts.push_back("ViewRewardAd:bad payload");
                      } else {
                        posts.push_back(*value ? "ViewRewardAd:true" : "ViewRewardAd:false");
                      }
                      if (onPost) onPost();
                    });
    center.Register(
        NotificationKey::NotAd, this, [this](const Notification::NotificationMessage& m) {
          posts.push_back(m.objectInfo.has_value() || m.objectMsg.has_value() ? "NotAd:bad payload"
                                                                              : "NotAd");
          if (onPost) onPost();
        });
  }
  ~PostRecorder() {
    auto& center = Notification::NotificationCenter::Default();
    center.RemoveRegister(NotificationKey::ViewRewardAd, this);
    center.RemoveRegister(NotificationKey::NotAd, this);
  }
  PostRecorder(const PostRecorder&) = delete;
  PostRecorder& operator=(const PostRecorder&) = delete;

  std::vector<std::string> posts;
  // Runs after each recorded post (to look at the log at that moment, say).
  std::function<void()> onPost;
};

// Quick settings for tests: loads take 0.1 s, the viewer is scripted per test.
inline adsim::AdSimulationSettings FastSettings(adsim::Viewer viewer) {
  adsim::AdSimulationSettings s;
  s.first.loadLatency = 0.1f;
  s.second.loadLatency = 0.1f;
  s.viewer = viewer;
  return s;
}

// The simulated side of an ad the adapter holds through the engine's interface.
template <class Ad>
const adsim::FirstNetAd& Simulated(const std::shared_ptr<Ad>& ad) {
  return dynamic_cast<const adsim::FirstNetAd&>(*ad);
}
inline const adsim::FirstNetBanner& SimulatedBanner(
    const std::shared_ptr<engine::FirstAdBanner>& banner) {
  return dynamic_cast<const adsim::FirstNetBanner&>(*banner);
}

class AdsTest : public testsupport::EngineTest {
 protected:
  AdsTest() {
    adsim::InstallSimulatedNetworks();
    adsim::AdSimulation::SetDefaultSettings(FastSettings(adsim::Viewer::Person));
    testsupport::ForgetStartedAds();
    AdmobManager::instance().showBanner = false;
  }

  adsim::AdSimulation& Sim() { return adsim::AdSimulation::Get(); }
  // Enough frames for the networks to start and their loads to end.
  void LetAdsLoad() { engine.RunSeconds(0.5); }

  PostRecorder recorder;
};

}  // namespace adstest
