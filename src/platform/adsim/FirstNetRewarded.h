// The first network's rewarded ad: a full-screen video whose reward is earned once it has played
// to the end. One load, one show. Events, each with the ad as sender: loaded, failed to load
// (message), opening, failed to show (message), user earned reward (type, amount), closed.
// A watched video raises opening, earned reward, closed; a skipped one opening, closed.
#pragma once

#include <memory>
#include <string>

#include "engine/UIEvent.h"
#include "platform/adsim/FirstNetAd.h"

namespace adnet {

class FirstNetRewarded final : public FirstNetAd {
 public:
  struct Reward {
    std::string type;
    double amount = 0.0;
  };

  static std::shared_ptr<FirstNetRewarded> Create(std::string adUnitId) {
    return std::make_shared<FirstNetRewarded>(std::move(adUnitId));
  }

  engine::UIEvent<FirstNetRewarded&> onLoaded;
  engine::UIEvent<FirstNetRewarded&, const std::string&> onFailedToLoad;
  engine::UIEvent<FirstNetRewarded&> onOpening;
  engine::UIEvent<FirstNetRewarded&, const std::string&> onFailedToShow;
  engine::UIEvent<FirstNetRewarded&, const Reward&> onUserEarnedReward;
  engine::UIEvent<FirstNetRewarded&> onClosed;

  void Load(const FirstNetRequest& request) { StartLoad(request); }
  bool IsLoaded() const { return IsReadyToShow(); }
  // Puts the break up when loaded; otherwise raises failed to show.
  void Show() { StartShow(); }

  explicit FirstNetRewarded(std::string adUnitId)
      : FirstNetAd(AdFormat::Rewarded, std::move(adUnitId)) {}

 private:
  void RaiseLoaded() override { onLoaded.Invoke(*this); }
  void RaiseFailedToLoad(const std::string& message) override {
    onFailedToLoad.Invoke(*this, message);
  }
  void RaiseOpening() override { onOpening.Invoke(*this); }
  void RaiseClosed() override { onClosed.Invoke(*this); }
  void RaiseFailedToShow(const std::string& message) override {
    onFailedToShow.Invoke(*this, message);
  }
  void RaiseEarnedReward(const std::string& type, double amount) override {
    onUserEarnedReward.Invoke(*this, Reward{type, amount});
  }
};

}  // namespace adnet
