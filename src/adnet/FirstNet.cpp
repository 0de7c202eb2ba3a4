/*
 * Starts the first ad network through AdSimulation, but only while an engine is current; without
 * one it logs a warning and never calls onReady.
 */
#include "adnet/FirstNet.h"

#include <utility>

#include "adnet/AdSimulation.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace adnet {

void FirstNet::Initialize(std::function<void()> onReady) {
  if (!engine::Engine::Current()) {
    engine::Log::Warning("The first ad network needs a running engine; it was not started");
    return;
  }
  AdSimulation::Get().FirstInitialize(std::move(onReady));
}

}  // namespace adnet
