// The simulated first network: the engine::FirstAdNetwork of the desktop build (installed with
// InstallSimulatedNetworks, AdSimulation.h). Its ads are FirstNetBanner, FirstNetInterstitial and
// FirstNetRewarded; the simulation of the current engine (AdSimulation) decides their loads and
// shows. Without a running engine, Initialize, a load and a show log a warning and do nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ports/FirstAdNetwork.h"

namespace adsim {

class FirstNet final : public engine::FirstAdNetwork {
 public:
  // `onReady` runs once, on the main thread in the next frame. Every call gets its own callback.
  void Initialize(std::function<void()> onReady) override;
  std::shared_ptr<engine::FirstAdBanner> CreateBanner(
      std::string adUnitId, engine::FirstAdBanner::Size size,
      engine::FirstAdBanner::Position position) override;
  std::shared_ptr<engine::FirstAdInterstitial> CreateInterstitial(std::string adUnitId) override;
  std::shared_ptr<engine::FirstAdRewarded> CreateRewarded(std::string adUnitId) override;
};

}  // namespace adsim
