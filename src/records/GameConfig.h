// The game's configuration, set up with the scene: ad-unit ids, ad pacing numbers and the store
// identifiers. The live component is reachable through `instance` from the moment it wakes.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameConfig : public engine::Component {
 public:
  // Ad-unit ids by format and platform.
  struct Admob {
    std::string androidInterstitial;
    std::string iosInterstitial;
    std::string androidBanner;
    std::string iosBanner;
    std::string androidRewarded;
    std::string iosRewarded;
  };

  Admob admob;
  int adPeriod = 0;
  int rewardedVideoPeriod = 0;
  int rewardedVideoAmount = 0;
  // The Android package identifier; the store page of the game is found by it.
  std::string androidPackageID;
  std::string iosAppID;

  // The component that woke last; reads as null once it is destroyed.
  static inline engine::Ref<GameConfig> instance;

  void Awake() override { instance = this; }
};
