// The knobs of the simulated ad networks that stand in, on the desktop, for the two networks a
// phone build talks to. Plain data; read by AdSimulation.
//
// Every probability is 0..1. A probability of exactly 0 or 1 draws nothing from engine::Random,
// so with the defaults (everything served, nothing fails) ads never disturb the game's random
// sequence; a probability in between takes one draw from engine::Random per decision, so a seeded
// headless run stays the same run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace adsim {

enum class AdNetworkId { First, Second };

enum class AdFormat { Banner, Interstitial, Rewarded };

// Which networks have ads to serve (the command line's --ads both|first|second|none).
enum class AdsAvailability { Both, First, Second, None };

// "both", "first", "second" or "none"; nothing for any other text.
std::optional<AdsAvailability> AdsAvailabilityFromName(std::string_view name);

// Who sits in front of a sponsored break that nobody scripted.
enum class Viewer {
  Person,        // waits for Close() (the close button); a window's player
  WatchesToEnd,  // closes the break as soon as its countdown ends; headless runs
  SkipsAtOnce    // closes the break in the first frame it is up
};

// What a scripted load ends with.
enum class LoadOutcome {
  Fill,    // the ad loads
  NoFill,  // the load fails with "No fill"
  Error    // the load fails with "Network error"
};

// What a scripted show ends with.
enum class ShowOutcome {
  Watch,       // the break plays to its end and closes itself: the reward is earned
  Skip,        // the break closes in its first frame: no reward
  FailToShow,  // no break; first network: failed to show; second network: finished, failed
  Error        // no break; first network: failed to show; second network: error
};

// A placement of the second network, as set up on the network's side for this game.
struct PlacementSettings {
  std::string id;
  AdFormat format = AdFormat::Rewarded;  // Rewarded or Interstitial
};

struct AdNetworkSettings {
  // Chance that a load is served; one that is not fails with "No fill".
  float fillRate = 1.0f;
  // Seconds of the engine's frame clock (unscaled, one fixed step per frame) a load takes.
  float loadLatency = 0.5f;
  // Seconds a rewarded video plays before its reward is earned.
  float rewardedLength = 5.0f;
  // Seconds an interstitial plays.
  float interstitialLength = 3.0f;
  // Whether the close button of an interstitial works from the start (else after it played).
  bool interstitialClosableAtOnce = true;
  // Chance that a show fails without putting the break up.
  float failToShowRate = 0.0f;
  // Chance of a network error: first network, a load fails with "Network error"; second
  // network, a show reports an error instead of playing.
  float errorRate = 0.0f;
  // Chance that an unscripted viewer closes the break at once (a skip: no reward).
  float skipRate = 0.0f;
  // The reward the first network reports when a rewarded video has played.
  std::string rewardType = "coins";
  double rewardAmount = 10.0;
  // Second network only: the placements it serves.
  std::vector<PlacementSettings> placements{{"rewardedVideo", AdFormat::Rewarded},
                                            {"video", AdFormat::Interstitial}};
};

struct AdSimulationSettings {
  AdNetworkSettings first;
  AdNetworkSettings second;
  Viewer viewer = Viewer::WatchesToEnd;
  // Wall-clock milliseconds the second network's worker thread spends on each result before it
  // hands it over. The frame a result is delivered in does not depend on it.
  int workerMillis = 0;
};

}  // namespace adsim
