/*
 * Passes an ad's loads and shows to the current engine's simulation, once the ad is known to be
 * undestroyed, shared and within a running engine.
 */
#include "platform/adsim/FirstNetAd.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/adsim/AdSimulation.h"

namespace adsim {

namespace {

bool HaveEngine() {
  if (engine::Engine::Current()) return true;
  engine::Log::Warning("The first ad network needs a running engine; the call was ignored");
  return false;
}

}  // namespace

FirstNetAd::State FirstNetAd::state() const {
  // Only the reported state changes; _state keeps its value after the session has gone.
  if ((_state == State::Loaded || _state == State::Showing) && _session.expired())
    return State::Idle;
  return _state;
}

void FirstNetAd::StartLoad(const engine::FirstAdRequest& request) {
  if (_state == State::Destroyed) return;
  // Stored before the checks below, so lastRequest() also reports a load that was then refused.
  _lastRequest = request;
  auto self = weak_from_this().lock();
  if (!self) {
    engine::Log::Error("A first-network ad was not made with Create; it cannot load");
    return;
  }
  if (!HaveEngine()) return;
  AdSimulation::Get().FirstLoad(self);
}

void FirstNetAd::StartShow() {
  if (_state == State::Destroyed) return;
  // Null when no shared_ptr owns the ad; the show then ends without a log entry.
  auto self = weak_from_this().lock();
  if (!self || !HaveEngine()) return;
  AdSimulation::Get().FirstShow(self);
}

void FirstNetAd::MarkDestroyed() {
  _state = State::Destroyed;
}

}  // namespace adsim
