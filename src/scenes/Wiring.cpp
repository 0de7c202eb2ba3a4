#include "scenes/Wiring.h"

#include "ads/AdsManager.h"
#include "ads/GTil.h"
#include "engine/PlayerNotice.h"
#include "shell/StartupHooks.h"
#include "shell/Toast.h"

namespace scenes {

void WireSubsystems() {
  StartupHooks::startAds = [] { AdsManager::Init(); };
  StartupHooks::startRemoteFetch = [](engine::Component* host) { GTil::Init(host); };
  // What the platform and the share tell the player shows on the scene's toast.
  engine::PlayerNotice::SetHandler([](const std::string& text) { Toast::ShowMessage(text, 2.5f); });
}

}  // namespace scenes
