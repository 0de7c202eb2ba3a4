// What a listener of the second network implements: four callbacks, called on the main thread
// inside a frame (see AdSimulation). The network reports every result to every listener it holds,
// whatever the placement.
#pragma once

#include <string>

namespace adnet {

// How a show of the second network ended.
enum class SecondNetShowResult { Failed, Skipped, Finished };

class SecondNetListener {
 public:
  virtual ~SecondNetListener() = default;
  // A placement has a video ready.
  virtual void OnPlacementReady(const std::string& placementId) = 0;
  // The network reports an error.
  virtual void OnNetworkError(const std::string& message) = 0;
  // A video of the placement began to play.
  virtual void OnShowStarted(const std::string& placementId) = 0;
  // A show of the placement ended.
  virtual void OnShowFinished(const std::string& placementId, SecondNetShowResult result) = 0;
};

}  // namespace adnet
