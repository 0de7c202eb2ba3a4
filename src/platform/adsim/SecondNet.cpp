/*
 * Forwards each call to the simulation that belongs to the running engine and keeps no state of
 * its own. Calls that may need to create the simulation check for an engine first and go through
 * Get; the others use Find and accept that there may be none.
 */
#include "platform/adsim/SecondNet.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/adsim/AdSimulation.h"

namespace adsim {

namespace {

bool HaveEngine() {
  if (engine::Engine::Current()) return true;
  engine::Log::Warning("The second ad network needs a running engine; the call was ignored");
  return false;
}

}  // namespace

void SecondNet::Initialize(const std::string& gameId, bool testMode) {
  if (HaveEngine()) AdSimulation::Get().SecondInitialize(gameId, testMode);
}

// A query creates nothing: without a simulation the answer is simply false.
bool SecondNet::IsReady(const std::string& placementId) {
  AdSimulation* sim = AdSimulation::Find();
  return sim && sim->SecondIsReady(placementId);
}

void SecondNet::Show(const std::string& placementId) {
  if (HaveEngine()) AdSimulation::Get().SecondShow(placementId);
}

void SecondNet::AddListener(engine::SecondAdListener* listener) {
  // A null listener is dropped before the engine check, so it logs no warning.
  if (listener && HaveEngine()) AdSimulation::Get().SecondAddListener(listener);
}

void SecondNet::RemoveListener(engine::SecondAdListener* listener) {
  if (AdSimulation* sim = AdSimulation::Find()) sim->SecondRemoveListener(listener);
}

}  // namespace adsim
