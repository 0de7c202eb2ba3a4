/*
 * Starts the first network through the current engine's simulation and hands out its ads as shared
 * objects; only the start checks for an engine here.
 */
#include "platform/adsim/FirstNet.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/adsim/FirstNetBanner.h"
#include "platform/adsim/FirstNetInterstitial.h"
#include "platform/adsim/FirstNetRewarded.h"

namespace adsim {

void FirstNet::Initialize(std::function<void()> onReady) {
  // AdSimulation::Get() needs a running engine, so this check comes first; without one, onReady is
  // dropped and never called.
  if (!engine::Engine::Current()) {
    engine::Log::Warning("The first ad network needs a running engine; it was not started");
    return;
  }
  AdSimulation::Get().FirstInitialize(std::move(onReady));
}

std::shared_ptr<engine::FirstAdBanner> FirstNet::CreateBanner(
    std::string adUnitId, engine::FirstAdBanner::Size size,
    engine::FirstAdBanner::Position position) {
  // Needs no engine: the banner begins Idle, and StartLoad checks for one later.
  return FirstNetBanner::Create(std::move(adUnitId), size, position);
}

std::shared_ptr<engine::FirstAdInterstitial> FirstNet::CreateInterstitial(std::string adUnitId) {
  return FirstNetInterstitial::Create(std::move(adUnitId));
}

std::shared_ptr<engine::FirstAdRewarded> FirstNet::CreateRewarded(std::string adUnitId) {
  return FirstNetRewarded::Create(std::move(adUnitId));
}

}  // namespace adsim
