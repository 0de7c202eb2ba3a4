// The simulated first network's interstitial (engine::FirstAdInterstitial): a full-screen break
// without a reward. One load, one show.
#pragma once

#include <memory>
#include <string>

#include "engine/ports/FirstAdNetwork.h"
#include "platform/adsim/FirstNetAd.h"

namespace adsim {

// Joins the engine's interstitial interface to the shared FirstNetAd base: Load, Show and Destroy
// go down into the base's StartLoad, StartShow and MarkDestroyed, and the private Raise overrides
// carry its results back up as the interface's events, each passing this ad as the sender.
class FirstNetInterstitial final : public engine::FirstAdInterstitial, public FirstNetAd {
 public:
  static std::shared_ptr<FirstNetInterstitial> Create(std::string adUnitId) {
    return std::make_shared<FirstNetInterstitial>(std::move(adUnitId));
  }

  void Load(const engine::FirstAdRequest& request) override { StartLoad(request); }
  bool IsLoaded() const override { return IsReadyToShow(); }
  void Show() override { StartShow(); }
  void Destroy() override { MarkDestroyed(); }

  // Public because std::make_shared, which Create uses, cannot call a private constructor.
  explicit FirstNetInterstitial(std::string adUnitId)
      : FirstNetAd(AdFormat::Interstitial, std::move(adUnitId)) {}

 private:
  void RaiseLoaded() override { onLoaded.Invoke(*this); }
  void RaiseFailedToLoad(const std::string& message) override {
    onFailedToLoad.Invoke(*this, message);
  }
  void RaiseOpening() override { onOpening.Invoke(*this); }
  void RaiseClosed() override { onClosed.Invoke(*this); }
  void RaiseLeftApplication() override { onLeftApplication.Invoke(*this); }
};

}  // namespace adsim
