// The first network's banner view: a strip at the edge of the screen. It is drawn while it is
// loaded and shown (Show before the load ends shows it once it has loaded). Events, each with the
// banner as sender: loaded, failed to load (message), opening, closed, leaving the application;
// the last three follow a click on the strip (AdSimulation::ClickBanner).
#pragma once

#include <memory>
#include <string>

#include "engine/UIEvent.h"
#include "platform/adsim/FirstNetAd.h"

namespace adnet {

class FirstNetBanner final : public FirstNetAd {
 public:
  enum class Size { Standard };
  enum class Position { Top, Bottom };

  static std::shared_ptr<FirstNetBanner> Create(std::string adUnitId, Size size,
                                                Position position) {
    return std::make_shared<FirstNetBanner>(std::move(adUnitId), size, position);
  }

  engine::UIEvent<FirstNetBanner&> onLoaded;
  engine::UIEvent<FirstNetBanner&, const std::string&> onFailedToLoad;
  engine::UIEvent<FirstNetBanner&> onOpening;
  engine::UIEvent<FirstNetBanner&> onClosed;
  engine::UIEvent<FirstNetBanner&> onLeftApplication;

  void Load(const FirstNetRequest& request) { StartLoad(request); }
  void Show();
  void Hide();
  // Removes the strip for good; no event of this banner is raised afterwards.
  void Destroy();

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

}  // namespace adnet
