// The second network's entry point: a video network with placements. Without a running engine
// every call logs a warning and does nothing (IsReady answers false).
#pragma once

#include <string>

#include "platform/adsim/SecondNetListener.h"

namespace adnet {

class SecondNet {
 public:
  // Starts the network for this game; the placements begin to load. Later calls are recorded and
  // change nothing.
  static void Initialize(const std::string& gameId, bool testMode);
  // Whether the placement has a video ready (false before Initialize).
  static bool IsReady(const std::string& placementId);
  // Plays the placement's video. A placement that is not ready reports finished, failed.
  static void Show(const std::string& placementId);
  // The network keeps the listener (not owned) until it is removed; adding one twice keeps one.
  static void AddListener(SecondNetListener* listener);
  static void RemoveListener(SecondNetListener* listener);
};

}  // namespace adnet
