// A scene component that starts the second ad network, listens to it while it exists and can
// show its placement itself (ShowRewardedVideo, for a control the scene binds to it). Its results
// become "ViewRewardAd": true for a video played to the end (no log line), false for a skipped or
// failed one or an error; a failed one also logs the warning "The ad did not finish due to an
// error." after its post.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ports/SecondAdNetwork.h"

class VideoRewardedAds : public engine::Component, public engine::SecondAdListener {
 public:
  // The placement this component shows and watches.
  std::string mySurfacingId = "rewardedVideo";
  // Set in the scene; passed to the network when it starts.
  bool testMode = false;

  // Adds itself as a listener, then starts the network with the game id and testMode.
  void Start() override;
  // Stops listening.
  void OnDestroy() override;

  // Shows mySurfacingId if it is ready; otherwise logs "Rewarded video is not ready at the
  // moment! Please try again later!".
  void ShowRewardedVideo();

  void OnPlacementReady(const std::string& placementId) override;
  void OnNetworkError(const std::string& message) override;
  void OnShowStarted(const std::string& placementId) override;
  void OnShowFinished(const std::string& placementId, engine::SecondAdShowResult result) override;
};
