// The simulated first network's rewarded ad (engine::FirstAdRewarded): a full-screen video whose
// reward is earned once it has played to the end. One load, one show.
#pragma once

#include <memory>
#include <string>

#include "engine/ports/FirstAdNetwork.h"
#include "platform/adsim/FirstNetAd.h"

namespace adsim {

class FirstNetRewarded final : public engine::FirstAdRewarded, public FirstNetAd {
 public:
  static std::shared_ptr<FirstNetRewarded> Create(std::string adUnitId) {
    return std::make_shared<FirstNetRewarded>(std::move(adUnitId));
  }

  void Load(const engine::FirstAdRequest& request) override { StartLoad(request); }
  bool IsLoaded() const override { return IsReadyToShow(); }
  void Show() override { StartShow(); }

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

}  // namespace adsim
