// The first network's entry point. Ads of the network are the classes FirstNetBanner,
// FirstNetInterstitial and FirstNetRewarded; requests are made with FirstNetRequest::Builder.
#pragma once

#include <functional>

namespace adnet {

class FirstNet {
 public:
  // Starts the network; `onReady` runs once, on the main thread in the next frame. Every call
  // gets its own callback. Without a running engine it logs a warning and does nothing.
  static void Initialize(std::function<void()> onReady);
};

}  // namespace adnet
