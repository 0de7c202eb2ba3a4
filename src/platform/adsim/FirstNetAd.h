// What the simulated first network's banner, interstitial and rewarded ad have in common: an
// ad-unit id, a load with a request, and a state the simulated network moves through
//   Idle -> Loading -> Loaded -> Showing -> Used      (or Loading -> Idle when the load fails)
// and Destroyed from any state (banner and interstitial only).
//
// Ads are made with their class's Create (which FirstNet's Create... calls) and shared: the
// simulated network holds an ad while one of its loads or shows is under way, so the ad's events
// still arrive after its owner let go of it (an ad that is destroyed gets none). Events are raised
// by the network on the main thread, inside a frame (see AdSimulation). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ports/FirstAdRequest.h"
#include "platform/adsim/AdSettings.h"

namespace adsim {

class AdSimulation;

class FirstNetAd : public std::enable_shared_from_this<FirstNetAd> {
 public:
  enum class State { Idle, Loading, Loaded, Showing, Used, Destroyed };

  virtual ~FirstNetAd() = default;
  FirstNetAd(const FirstNetAd&) = delete;
  FirstNetAd& operator=(const FirstNetAd&) = delete;

  const std::string& adUnitId() const { return _adUnitId; }
  AdFormat format() const { return _format; }
  // Loaded reads as Idle once the network that loaded the ad has gone (its engine ended).
  State state() const;
  // The request of the latest load, if any.
  const std::optional<engine::FirstAdRequest>& lastRequest() const { return _lastRequest; }

 protected:
  FirstNetAd(AdFormat format, std::string adUnitId)
      : _format(format), _adUnitId(std::move(adUnitId)) {}

  // Starts a load; a load under way is replaced. Nothing happens to a destroyed ad.
  void StartLoad(const engine::FirstAdRequest& request);
  // Asks the network to show the ad.
  void StartShow();
  // Drops the ad: its pending events are not raised.
  void MarkDestroyed();
  bool IsReadyToShow() const { return state() == State::Loaded; }

 private:
  friend class AdSimulation;

  // Raised by the network; each derived class forwards to its own events.
  virtual void RaiseLoaded() = 0;
  virtual void RaiseFailedToLoad(const std::string& message) = 0;
  virtual void RaiseOpening() = 0;
  virtual void RaiseClosed() = 0;
  virtual void RaiseFailedToShow(const std::string& /*message*/) {}
  virtual void RaiseEarnedReward(const std::string& /*type*/, double /*amount*/) {}
  virtual void RaiseLeftApplication() {}

  AdFormat _format;
  std::string _adUnitId;
  State _state = State::Idle;
  uint64_t _loadSerial = 0;
  std::weak_ptr<const void> _session;  // the network that loaded it
  std::optional<engine::FirstAdRequest> _lastRequest;
};

}  // namespace adsim
