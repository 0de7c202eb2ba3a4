/*
 * Fills the startup hooks with lambdas; the ads and remote fetch begin when a hook is called.
 */
#include "scenes/Wiring.h"

#include "ads/AdsManager.h"
#include "ads/GTil.h"
#include "shell/StartupHooks.h"

namespace scenes {

void WireSubsystems() {
  StartupHooks::startAds = [] { AdsManager::Init(); };
  StartupHooks::startRemoteFetch = [](engine::Component* host) { GTil::Init(host); };
}

}  // namespace scenes
