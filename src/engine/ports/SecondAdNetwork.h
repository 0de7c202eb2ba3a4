// The second ad network's client library, as the game uses it: a video network with placements
// (the game's are "rewardedVideo" and "video") that reports to listener objects. The app installs
// the network it has (the desktop build: the simulated one of platform/adsim); tests install that
// one or a fake.
//
// What every implementation promises:
// - Calls are made on the main thread. Listener callbacks run on the main thread inside a frame,
//   never inside the call that caused them: a network whose results come from threads of its own
//   queues them to the main thread first.
// - Every callback goes to every listener the network holds, whatever the placement.
// - A show always ends with a report: finished (with a result) or an error.
//
// With nothing installed, Current() is a network that has no placements: IsReady answers false,
// Initialize and Show log a warning and do nothing else, and no callback is ever made.
#pragma once

#include <memory>
#include <string>

namespace engine {

// How a show of the second network ended.
enum class SecondAdShowResult { Failed, Skipped, Finished };

// What a listener of the second network implements; see SecondAdNetwork for when each is called.
class SecondAdListener {
 public:
  virtual ~SecondAdListener() = default;
  // A placement has a video ready.
  virtual void OnPlacementReady(const std::string& placementId) = 0;
  // The network reports an error.
  virtual void OnNetworkError(const std::string& message) = 0;
  // A video of the placement began to play.
  virtual void OnShowStarted(const std::string& placementId) = 0;
  // A show of the placement ended.
  virtual void OnShowFinished(const std::string& placementId, SecondAdShowResult result) = 0;
};

class SecondAdNetwork {
 public:
  virtual ~SecondAdNetwork() = default;

  // Starts the network for this game; the placements begin to load. Later calls change nothing.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // Whether the placement has a video ready (false before Initialize).
  virtual bool IsReady(const std::string& placementId) = 0;
  // Plays the placement's video. A placement that is not ready reports finished, failed.
  virtual void Show(const std::string& placementId) = 0;
  // The network keeps the listener (not owned) until it is removed; adding one twice keeps one.
  // A listener removed while a callback is being delivered gets no further call.
  virtual void AddListener(SecondAdListener* listener) = 0;
  virtual void RemoveListener(SecondAdListener* listener) = 0;

  // The installed network, or the one that has no placements.
  static SecondAdNetwork& Current();
  // nullptr restores the one that has no placements.
  static void Install(std::unique_ptr<SecondAdNetwork> network);
};

}  // namespace engine
