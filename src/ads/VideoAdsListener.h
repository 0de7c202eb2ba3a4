// A listener of the second ad network that turns its results into "ViewRewardAd": true only when
// a video played to the end (whatever its placement), false when it was skipped, failed or the
// network reported an error. A failed show also logs the warning "The ad did not finish due to
// an error." after its post; a finished one logs the warning "The ad Finished." before it.
// The ad facade makes one for every rewarded video it shows through that network.
#pragma once

#include <string>

#include "engine/ports/SecondAdNetwork.h"

class VideoAdsListener : public engine::SecondAdListener {
 public:
  void OnPlacementReady(const std::string& placementId) override;
  void OnNetworkError(const std::string& message) override;
  void OnShowStarted(const std::string& placementId) override;
  void OnShowFinished(const std::string& placementId, engine::SecondAdShowResult result) override;
};
