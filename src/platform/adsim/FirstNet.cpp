#include "platform/adsim/FirstNet.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/adsim/AdSimulation.h"

namespace adnet {

void FirstNet::Initialize(std::function<void()> onReady) {
  if (!engine::Engine::Current()) {
    engine::Log::Warning("The first ad network needs a running engine; it was not started");
    return;
  }
  AdSimulation::Get().FirstInitialize(std::move(onReady));
}

}  // namespace adnet
