// The first ad network's client library, as the game's adapter uses it: start the network, make a
// banner, an interstitial or a rewarded ad, load each with a request (FirstAdRequest.h), ask
// whether it has loaded, show it and hear its events. The app installs the network it has (the
// desktop build: the simulated one of platform/adsim); tests install that one or a fake.
//
// What every implementation promises:
// - Main thread only. Each event is raised on the main thread inside a frame, never inside the
//   call that caused it (a load, a show, a click), so a handler may call the network again.
// - Ads are shared: the network may hold an ad while a load or a show of it is under way, so its
//   events still arrive after the game has let go of it. A destroyed ad raises nothing more.
// - A load ends with loaded or failed to load (with a message); a new load replaces one under
//   way. An ad is shown at most once per load; a shown ad no longer reads as loaded.
//
// With nothing installed, Current() is a network that never becomes ready (Initialize logs a
// warning) and whose ads never load, show nothing and raise no events.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/UIEvent.h"
#include "engine/ports/FirstAdRequest.h"

namespace engine {

// A strip at the edge of the screen. It is drawn while it is loaded and shown: Show before the
// load ends draws it once it has loaded. Events, each with the banner as sender: loaded, failed
// to load (message), and after a click on the strip opening, leaving the application, closed.
class FirstAdBanner {
 public:
  enum class Size { Standard };
  enum class Position { Top, Bottom };

  virtual ~FirstAdBanner() = default;
  FirstAdBanner(const FirstAdBanner&) = delete;
  FirstAdBanner& operator=(const FirstAdBanner&) = delete;

  UIEvent<FirstAdBanner&> onLoaded;
  UIEvent<FirstAdBanner&, const std::string&> onFailedToLoad;
  UIEvent<FirstAdBanner&> onOpening;
  UIEvent<FirstAdBanner&> onClosed;
  UIEvent<FirstAdBanner&> onLeftApplication;

  virtual void Load(const FirstAdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Takes the strip away for good; nothing happens to a destroyed banner.
  virtual void Destroy() = 0;

 protected:
  FirstAdBanner() = default;
};

// A full-screen break without a reward. Events, each with the interstitial as sender: loaded,
// failed to load (message), opening, closed, leaving the application. There is no failed-to-show
// event: a show that fails uses the ad up without a word.
class FirstAdInterstitial {
 public:
  virtual ~FirstAdInterstitial() = default;
  FirstAdInterstitial(const FirstAdInterstitial&) = delete;
  FirstAdInterstitial& operator=(const FirstAdInterstitial&) = delete;

  UIEvent<FirstAdInterstitial&> onLoaded;
  UIEvent<FirstAdInterstitial&, const std::string&> onFailedToLoad;
  UIEvent<FirstAdInterstitial&> onOpening;
  UIEvent<FirstAdInterstitial&> onClosed;
  UIEvent<FirstAdInterstitial&> onLeftApplication;

  virtual void Load(const FirstAdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Puts the break up when loaded; otherwise nothing happens.
  virtual void Show() = 0;
  virtual void Destroy() = 0;

 protected:
  FirstAdInterstitial() = default;
};

// A full-screen video whose reward is earned once it has played to the end. Events, each with the
// ad as sender: loaded, failed to load (message), opening, failed to show (message), user earned
// reward (type, amount), closed. A watched video raises opening, earned reward, closed; a skipped
// one opening, closed; a show of an ad that is not loaded, failed to show.
class FirstAdRewarded {
 public:
  struct Reward {
    std::string type;
    double amount = 0.0;
  };

  virtual ~FirstAdRewarded() = default;
  FirstAdRewarded(const FirstAdRewarded&) = delete;
  FirstAdRewarded& operator=(const FirstAdRewarded&) = delete;

  UIEvent<FirstAdRewarded&> onLoaded;
  UIEvent<FirstAdRewarded&, const std::string&> onFailedToLoad;
  UIEvent<FirstAdRewarded&> onOpening;
  UIEvent<FirstAdRewarded&, const std::string&> onFailedToShow;
  UIEvent<FirstAdRewarded&, const Reward&> onUserEarnedReward;
  UIEvent<FirstAdRewarded&> onClosed;

  virtual void Load(const FirstAdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

 protected:
  FirstAdRewarded() = default;
};

class FirstAdNetwork {
 public:
  virtual ~FirstAdNetwork() = default;

  // Starts the network; `onReady` runs once, in a later frame, when the network is ready. Every
  // call gets its own callback.
  virtual void Initialize(std::function<void()> onReady) = 0;
  // New ads, not loaded yet. Making one needs no running network.
  virtual std::shared_ptr<FirstAdBanner> CreateBanner(std::string adUnitId,
                                                      FirstAdBanner::Size size,
                                                      FirstAdBanner::Position position) = 0;
  virtual std::shared_ptr<FirstAdInterstitial> CreateInterstitial(std::string adUnitId) = 0;
  virtual std::shared_ptr<FirstAdRewarded> CreateRewarded(std::string adUnitId) = 0;

  // The installed network, or the one that serves nothing.
  static FirstAdNetwork& Current();
  // Install at start, before any ad is made. nullptr restores the one that serves nothing.
  static void Install(std::unique_ptr<FirstAdNetwork> network);
};

}  // namespace engine
