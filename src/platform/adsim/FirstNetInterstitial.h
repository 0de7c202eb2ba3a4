// The first network's interstitial: a full-screen break without a reward. One load, one show.
// Events, each with the interstitial as sender: loaded, failed to load (message), opening, closed,
// leaving the application. It has no failed-to-show event: a show that fails uses the ad up
// without a word.
#pragma once

#include <memory>
#include <string>

#include "engine/UIEvent.h"
#include "platform/adsim/FirstNetAd.h"

namespace adnet {

class FirstNetInterstitial final : public FirstNetAd {
 public:
  static std::shared_ptr<FirstNetInterstitial> Create(std::string adUnitId) {
    return std::make_shared<FirstNetInterstitial>(std::move(adUnitId));
  }

  engine::UIEvent<FirstNetInterstitial&> onLoaded;
  engine::UIEvent<FirstNetInterstitial&, const std::string&> onFailedToLoad;
  engine::UIEvent<FirstNetInterstitial&> onOpening;
  engine::UIEvent<FirstNetInterstitial&> onClosed;
  engine::UIEvent<FirstNetInterstitial&> onLeftApplication;

  void Load(const FirstNetRequest& request) { StartLoad(request); }
  bool IsLoaded() const { return IsReadyToShow(); }
  // Puts the break up when loaded; otherwise nothing happens.
  void Show() { StartShow(); }
  void Destroy() { MarkDestroyed(); }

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

}  // namespace adnet
