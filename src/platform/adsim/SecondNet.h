// The simulated second network: the engine::SecondAdNetwork of the desktop build (installed with
// InstallSimulatedNetworks, AdSimulation.h), served by the simulation of the current engine
// (AdSimulation). Its results are made on a worker thread and reach the listeners through a
// main-thread queue. Without a running engine every call logs a warning and does nothing (IsReady
// answers false, RemoveListener is silent).
#pragma once

#include <string>

#include "engine/ports/SecondAdNetwork.h"

namespace adsim {

class SecondNet final : public engine::SecondAdNetwork {
 public:
  // Later calls are recorded (AdSimulation::secondInitializeCalls) and change nothing.
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) override;
  void Show(const std::string& placementId) override;
  void AddListener(engine::SecondAdListener* listener) override;
  void RemoveListener(engine::SecondAdListener* listener) override;
};

}  // namespace adsim
