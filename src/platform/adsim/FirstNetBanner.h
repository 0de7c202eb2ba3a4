// The simulated first network's banner view (engine::FirstAdBanner): a strip at the bottom of the
// sponsored-break overlay. It is drawn while it is loaded and shown; its click events follow a
// click on the strip (AdSimulation::ClickBanner).
#pragma once

#include <memory>
#include <string>

#include "engine/ports/FirstAdNetwork.h"
#include "platform/adsim/FirstNetAd.h"

namespace adsim {

class FirstNetBanner final : public engine::FirstAdBanner, public FirstNetAd {
 public:
  static std::shared_ptr<FirstNetBanner> Create(std::string adUnitId, Size size,
                                                Position position) {
    return std::make_shared<FirstNetBanner>(std::move(adUnitId), size, position);
  }

  void Load(const engine::FirstAdRequest& request) override { StartLoad(request); }
  void Show() override;
  void Hide() override;
  void Destroy() override;

  Size size() const { return _size; }
  Position position() const { return _position; }
  // Asked to be shown (and not hidden since).
  bool wantsVisible() const { return _wantsVisible; }
  // Drawn right now: loaded, shown and not destroyed.
  bool IsVisible() const { return _wantsVisible && state() == State::Loaded; }

  FirstNetBanner(std::string adUnitId, Size size, Position position)
      : FirstNetAd(AdFormat::Banner, std::move(adUnitId)), _size(size), _position(position) {}

 private:
  // Tells the network the strip may have to be drawn or taken away.
  void NotifyChanged();
  void RaiseLoaded() override;
  void RaiseFailedToLoad(const std::string& message) override {
    onFailedToLoad.Invoke(*this, message);
  }
  void RaiseOpening() override { onOpening.Invoke(*this); }
  void RaiseClosed() override { onClosed.Invoke(*this); }
  void RaiseLeftApplication() override { onLeftApplication.Invoke(*this); }

  Size _size;
  Position _position;
  bool _wantsVisible = false;
};

}  // namespace adsim
