// The one entry point through which the game asks for ads. Class-level only: it starts both ad
// networks once per process, keeps the day-stamped ad counter and the first-start stamp in the
// settings store, and decides for every request which network serves it. The first network
// (AdmobManager) is always tried first; the second (engine::SecondAdNetwork::Current()) is the
// fallback. Main thread only.
//
// The outcome of a rewarded video reaches the screen that asked for it only as the notification
// "ViewRewardAd" (payload: bool, whether the reward was earned), posted later by the network that
// showed it, or at once by PlayRewardVideoAd when no video is available. Nothing here returns it.
//
// Store keys (integers, default 0): "AdDay" (day of the month of the last counter reset),
// "AdCount" (the daily ad counter, reset on a new day of the month), "Frist_LoginTime" (the
// low 32 bits of the timestamp of the first start, written once).
#pragma once

#include <memory>
#include <vector>

#include "ads/VideoAdsListener.h"

class AdsManager {
 public:
  // Init has run in this process.
  static inline bool isInit = false;

  // The first call in a process starts the first network, resets "AdCount" when the day of the
  // month differs from "AdDay", stamps "Frist_LoginTime" if it is 0 and starts the second network
  // (test mode off). Later calls do nothing.
  static void Init();
  // Whether a rewarded video can be shown now: the first network's rewarded ad exists and has
  // loaded, or else the second network reports "rewardedVideo" ready (not asked when the first
  // one is). The same test PlayRewardVideoAd makes.
  static bool IsRewardVideoReady();
  // Shows the first network's loaded rewarded ad, else the second network's ready
  // "rewardedVideo" (through a new VideoAdsListener that stays registered for the rest of the
  // process), else posts "NotAd" and then "ViewRewardAd" false before it returns.
  static void PlayRewardVideoAd();
  // Shows the first network's loaded interstitial, else the second network's ready "video", else
  // nothing (no post, no log line).
  static void PlayInterstitial();
  // Asks the first network for a new interstitial and a new rewarded ad.
  static void RequestAds();
  // The first network's interstitial, without a fallback.
  static void PlayFullVideoAd();
  // Shows the banner there is, else requests one (it shows itself once loaded).
  static void PlayBanner();
  // Hides the banner once one has loaded; before that, nothing.
  static void HideBanner();

 private:
  // The listeners made for shows through the second network; never removed.
  static inline std::vector<std::unique_ptr<VideoAdsListener>> _listeners;
};
