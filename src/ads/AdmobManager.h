// The adapter of the first ad network: starts the network, keeps one banner, one interstitial and
// one rewarded ad loaded, shows them on request, writes every network event to the log (info
// level) and turns the end of a rewarded ad into "ViewRewardAd" with whether the reward was
// earned. One object per process, made on the first read of instance(); it lives until the
// process ends, across scenes. The network is the engine's installed one
// (engine::FirstAdNetwork::Current()). Main thread only: the network raises its events there,
// inside a frame.
//
// Lifecycle of the rewarded ad: loading -> loaded -> (show) opening -> reward earned (maybe) ->
// closed, and on closing the outcome is posted and the next one starts loading. A failed load of
// any format is logged and not tried again; that format stays empty until it is requested anew.
//
// `_isGetReward` never carries over: it is cleared after every close, every failure to load or
// show, and every refused show. A rewarded ad that fails to show posts "ViewRewardAd" false, so
// the screen that asked for it is not left waiting.
#pragma once

#include <memory>
#include <string>

#include "ads/AdmobAdType.h"
#include "engine/ports/FirstAdNetwork.h"
#include "engine/ports/FirstAdRequest.h"

class AdmobManager {
 public:
  // The platform whose ad-unit ids are used. This build plays the Android app's part.
  enum class Platform { Android, IOS, Other };
  static inline Platform platform = Platform::Android;

  // The ad-unit ids in use, set when each format is (re)created; empty until then.
  static inline std::string rewardAdId;
  static inline std::string bannerId;
  static inline std::string interstitialId;

  // The one adapter, made on first use.
  static AdmobManager& instance();

  // Each may be absent (before the network is ready).
  std::shared_ptr<engine::FirstAdBanner> bannerView;
  std::shared_ptr<engine::FirstAdInterstitial> interstitial;
  std::shared_ptr<engine::FirstAdRewarded> rewardedAd;
  // The last banner load succeeded (and the banner was shown).
  bool showBanner = false;

  // Starts the network; once it is ready: RequestInterstitial, CreateAndLoadRewardedAd,
  // RequestBanner, in this order.
  void Init();
  // A fresh request: test device "SIMULATOR", keyword "game", male, born 1 January 1985, tagged
  // child-directed, extra "color_bg" = "9B30FF".
  engine::FirstAdRequest CreateAdRequest() const;

  // All: banner, interstitial, rewarded ad; or the one format. Other values do nothing.
  void RequesAd(AdmobAdType adType);
  // Banner, Interstitial or RewardVideo; All and other values do nothing.
  void ShowAd(AdmobAdType adType);

  // Destroys the banner there is, makes a new one at the bottom and loads it.
  void RequestBanner();
  // Destroys the interstitial there is, makes a new one and loads it.
  void RequestInterstitial();
  // Makes a new rewarded ad and loads it; the previous one is replaced, not destroyed.
  void CreateAndLoadRewardedAd();

  // Shows the banner view if there is one, else logs "BannerView ad is not ready yet".
  void ShowBannerAd();
  // Shows a loaded interstitial, else logs "Interstitial is not ready yet".
  void ShowInterstitial();
  // Shows a loaded rewarded ad; else posts "ViewRewardAd" false, clears `_isGetReward` and logs
  // "Rewarded ad is not ready yet", in this order.
  void ShowRewardedAd();

  // Event handlers, attached to each ad when it is made; each logs one line (see the .cpp).
  void HandleAdLoaded(engine::FirstAdBanner& sender);
  void HandleAdFailedToLoad(engine::FirstAdBanner& sender, const std::string& message);
  void HandleAdOpened(engine::FirstAdBanner& sender);
  void HandleAdClosed(engine::FirstAdBanner& sender);
  void HandleAdLeftApplication(engine::FirstAdBanner& sender);
  void HandleInterstitialLoaded(engine::FirstAdInterstitial& sender);
  void HandleInterstitialFailedToLoad(engine::FirstAdInterstitial& sender,
                                      const std::string& message);
  void HandleInterstitialOpened(engine::FirstAdInterstitial& sender);
  void HandleInterstitialClosed(engine::FirstAdInterstitial& sender);
  void HandleInterstitialLeftApplication(engine::FirstAdInterstitial& sender);
  void HandleRewardedAdLoaded(engine::FirstAdRewarded& sender);
  void HandleRewardedAdFailedToLoad(engine::FirstAdRewarded& sender, const std::string& message);
  void HandleRewardedAdOpening(engine::FirstAdRewarded& sender);
  void HandleRewardedAdFailedToShow(engine::FirstAdRewarded& sender, const std::string& message);
  void HandleUserEarnedReward(engine::FirstAdRewarded& sender,
                              const engine::FirstAdRewarded::Reward& reward);
  void HandleRewardedAdClosed(engine::FirstAdRewarded& sender);

  // Whether the reward of the rewarded ad now showing has been earned.
  bool IsGetReward() const { return _isGetReward; }

  AdmobManager(const AdmobManager&) = delete;
  AdmobManager& operator=(const AdmobManager&) = delete;

 private:
  AdmobManager() = default;

  static inline std::unique_ptr<AdmobManager> _instance;
  bool _isGetReward = false;
};
