/*
 * Drives the first ad network through a request, event, request cycle. Each request method makes
 * an ad object, attaches the handlers of this class to its events and then starts the load, so the
 * rest of an ad's life arrives through those handlers. A closed ad of any of the three formats
 * leads to a request for its successor. For rewarded ads the handlers share `_isGetReward`: the
 * reward event sets it, and the close event sends it out as a notification and clears it before
 * the next ad is made.
 */
#include "ads/AdmobManager.h"

#include <array>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/NumberChars.h"
#include "shell/CommonConfigs.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"

using engine::FirstAdBanner;
using engine::FirstAdInterstitial;
using engine::FirstAdNetwork;
using engine::FirstAdRequest;
using engine::FirstAdRewarded;

namespace {

// The shortest text that reads back as the same double: 10 -> "10", 2.5 -> "2.5".
std::string ShortestText(double value) {
  // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308, so
  // 32 leave room.
  std::array<char, 32> buffer{};
  auto [end, ec] = engine::ToChars(buffer.data(), buffer.data() + buffer.size(), value);
  if (ec != std::errc()) return "0";
  // Built from the range up to `end`, because the conversion reports where the text stops and the
  // code relies on no terminating zero.
  return std::string(buffer.data(), end);
}

// The one way out of this file for the outcome of a rewarded ad: a refused show, a failed show and
// a close all pass through here, so listeners see the same key and a bool payload in each case.
void PostViewRewardAd(bool rewarded) {
  Notification::NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, rewarded);
}

}  // namespace

AdmobManager& AdmobManager::instance() {
  // The constructor is private, so std::make_unique could not call it; the member function can use
  // `new` and hands the object to the static pointer at once.
  if (!_instance) _instance.reset(new AdmobManager());
  return *_instance;
}

void AdmobManager::Init() {
  // The requests wait inside the callback because they need a started network. Capturing `this`
  // relies on the object outliving the callback, which holds as the static `_instance` owns it and
  // nothing here resets it.
  FirstAdNetwork::Current().Initialize([this] {
    RequestInterstitial();
    CreateAndLoadRewardedAd();
    RequestBanner();
  });
}

// Shared by all three formats, so a change to the targeting here reaches banners, interstitials
// and rewarded ads alike. It builds a new request for each load.
FirstAdRequest AdmobManager::CreateAdRequest() const {
  return FirstAdRequest::Builder()
      .AddTestDevice("SIMULATOR")
      .AddKeyword("game")
      .SetGender(FirstAdRequest::Gender::Male)
      .SetBirthday(engine::CalendarDate{1985, 1, 1})
      .TagForChildDirectedTreatment(true)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}

void AdmobManager::RequesAd(AdmobAdType adType) {
  switch (adType) {
    case AdmobAdType::All:
      RequestBanner();
      RequestInterstitial();
      CreateAndLoadRewardedAd();
      break;
    case AdmobAdType::Banner:
      RequestBanner();
      break;
    case AdmobAdType::Interstitial:
      RequestInterstitial();
      break;
    case AdmobAdType::RewardVideo:
      CreateAndLoadRewardedAd();
      break;
  }
}

// Goes through the same guarded show methods as direct callers, so asking for an ad that is not
// there ends in a log line, and for a rewarded ad also in a posted false.
void AdmobManager::ShowAd(AdmobAdType adType) {
  switch (adType) {
    case AdmobAdType::Banner:
      ShowBannerAd();
      break;
    case AdmobAdType::Interstitial:
      ShowInterstitial();
      break;
    case AdmobAdType::RewardVideo:
      ShowRewardedAd();
      break;
    // Listed with an empty body so that the switch names every enumerator: the formats are shown
    // one at a time.
    case AdmobAdType::All:
      break;
  }
}

void AdmobManager::RequestBanner() {
  // The old view goes before its successor is made, so two banners do not share the bottom of the
  // screen.
  if (bannerView) bannerView->Destroy();
  bannerId = platform == Platform::Android ? CommonConfigs::Admob_Android_Banner : "";
  bannerView = FirstAdNetwork::Current().CreateBanner(bannerId, FirstAdBanner::Size::Standard,
                                                      FirstAdBanner::Position::Bottom);
  // Listeners belong to the one ad object, so they have to be attached again for each new banner.
  // They are in place before Load, so an event raised early in the load still finds its handler.
  bannerView->onLoaded.AddListener([this](FirstAdBanner& s) { HandleAdLoaded(s); });
  bannerView->onFailedToLoad.AddListener(
      [this](FirstAdBanner& s, const std::string& m) { HandleAdFailedToLoad(s, m); });
  bannerView->onOpening.AddListener([this](FirstAdBanner& s) { HandleAdOpened(s); });
  bannerView->onClosed.AddListener([this](FirstAdBanner& s) { HandleAdClosed(s); });
  bannerView->onLeftApplication.AddListener(
      [this](FirstAdBanner& s) { HandleAdLeftApplication(s); });
  bannerView->Load(CreateAdRequest());
}

void AdmobManager::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  // With Platform::Other neither branch runs and the id keeps its earlier value, which is empty if
  // none was set.
  if (platform == Platform::Android) {
    interstitialId = CommonConfigs::Admob_Android_Interstitial;
  } else if (platform == Platform::IOS) {
    interstitialId = CommonConfigs::Admob_IOS_Interstitial;
  }
  interstitial = FirstAdNetwork::Current().CreateInterstitial(interstitialId);
  interstitial->onLoaded.AddListener(
      [this](FirstAdInterstitial& s) { HandleInterstitialLoaded(s); });
  interstitial->onFailedToLoad.AddListener([this](FirstAdInterstitial& s, const std::string& m) {
    HandleInterstitialFailedToLoad(s, m);
  });
  interstitial->onOpening.AddListener(
      [this](FirstAdInterstitial& s) { HandleInterstitialOpened(s); });
  interstitial->onClosed.AddListener(
      [this](FirstAdInterstitial& s) { HandleInterstitialClosed(s); });
  interstitial->onLeftApplication.AddListener(
      [this](FirstAdInterstitial& s) { HandleInterstitialLeftApplication(s); });
  // Starts the load and returns without waiting for its result; until the ad reports IsLoaded,
  // ShowInterstitial takes its logging branch.
  interstitial->Load(CreateAdRequest());
}

void AdmobManager::CreateAndLoadRewardedAd() {
  if (platform == Platform::Android) {
    rewardAdId = CommonConfigs::Admob_Android_RewardViedio;
  } else if (platform == Platform::IOS) {
    rewardAdId = CommonConfigs::Admob_IOS_RewardViedio;
  }
  // From this assignment on, IsLoaded is asked of the new ad, so a rewarded ad that was ready
  // before no longer counts and ShowRewardedAd refuses until the new load is done.
  rewardedAd = FirstAdNetwork::Current().CreateRewarded(rewardAdId);
  rewardedAd->onLoaded.AddListener([this](FirstAdRewarded& s) { HandleRewardedAdLoaded(s); });
  rewardedAd->onFailedToLoad.AddListener(
      [this](FirstAdRewarded& s, const std::string& m) { HandleRewardedAdFailedToLoad(s, m); });
  rewardedAd->onOpening.AddListener([this](FirstAdRewarded& s) { HandleRewardedAdOpening(s); });
  rewardedAd->onFailedToShow.AddListener(
      [this](FirstAdRewarded& s, const std::string& m) { HandleRewardedAdFailedToShow(s, m); });
  // Earning and closing are separate events: this one just records the reward, and the answer to
  // the game waits for onClosed.
  rewardedAd->onUserEarnedReward.AddListener(
      [this](FirstAdRewarded& s, const FirstAdRewarded::Reward& r) {
        HandleUserEarnedReward(s, r);
      });
  rewardedAd->onClosed.AddListener([this](FirstAdRewarded& s) { HandleRewardedAdClosed(s); });
  rewardedAd->Load(CreateAdRequest());
}

void AdmobManager::ShowBannerAd() {
  // Tests only that a view exists, not that it has loaded, unlike the two full-screen formats
  // below.
  if (bannerView) {
    bannerView->Show();
  } else {
    engine::Log::Info("BannerView ad is not ready yet");
  }
}

void AdmobManager::ShowInterstitial() {
  // The pointer is tested first, as it stays null until the network is ready and the first request
  // has run.
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    engine::Log::Info("Interstitial is not ready yet");
  }
}

void AdmobManager::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    // Nothing is posted on this path: the answer follows from HandleRewardedAdClosed or
    // HandleRewardedAdFailedToShow. Posting here as well would answer the caller twice.
    return;
  }
  PostViewRewardAd(false);
  _isGetReward = false;
  engine::Log::Info("Rewarded ad is not ready yet");
}

// --- Banner

void AdmobManager::HandleAdLoaded(FirstAdBanner&) {
  // Set before the show, and read by AdsManager::HideBanner, which leaves the banner alone until
  // this is true. A banner appears by itself on loading, with no further call from the game.
  showBanner = true;
  ShowBannerAd();
  engine::Log::Info("Banner HandleAdLoaded event received");
}

void AdmobManager::HandleAdFailedToLoad(FirstAdBanner&, const std::string& message) {
  showBanner = false;
  engine::Log::Info("Banner HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobManager::HandleAdOpened(FirstAdBanner&) {
  engine::Log::Info("Banner HandleAdOpened event received");
}

void AdmobManager::HandleAdClosed(FirstAdBanner&) {
  engine::Log::Info("Banner HandleAdClosed event received");
  // The replacement shows itself through HandleAdLoaded once its load succeeds.
  RequestBanner();
}

void AdmobManager::HandleAdLeftApplication(FirstAdBanner&) {
  engine::Log::Info("Banner HandleAdLeftApplication event received");
}

// --- Interstitial

void AdmobManager::HandleInterstitialLoaded(FirstAdInterstitial&) {
  engine::Log::Info("Interstitial HandleInterstitialLoaded event received");
}

void AdmobManager::HandleInterstitialFailedToLoad(FirstAdInterstitial&,
                                                  const std::string& message) {
  engine::Log::Info("Interstitial HandleInterstitialFailedToLoad event received with message: " +
                    message);
}

void AdmobManager::HandleInterstitialOpened(FirstAdInterstitial&) {
  engine::Log::Info("Interstitial HandleInterstitialOpened event received");
}

void AdmobManager::HandleInterstitialClosed(FirstAdInterstitial&) {
  // Preloads the next interstitial, so that a later show finds one ready instead of starting a
  // load at that moment.
  RequestInterstitial();
  engine::Log::Info("Interstitial HandleInterstitialClosed event received");
}

void AdmobManager::HandleInterstitialLeftApplication(FirstAdInterstitial&) {
  engine::Log::Info("Interstitial HandleInterstitialLeftApplication event received");
}

// --- Rewarded ad

void AdmobManager::HandleRewardedAdLoaded(FirstAdRewarded&) {
  engine::Log::Info("HandleRewardedAdLoaded event received");
}

void AdmobManager::HandleRewardedAdFailedToLoad(FirstAdRewarded&, const std::string& message) {
  engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
  _isGetReward = false;
}

void AdmobManager::HandleRewardedAdOpening(FirstAdRewarded&) {
  engine::Log::Info("HandleRewardedAdOpening event received");
}

void AdmobManager::HandleRewardedAdFailedToShow(FirstAdRewarded&, const std::string& message) {
  engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
  _isGetReward = false;
  // The screen that asked for the video is waiting for an answer; give it one.
  PostViewRewardAd(false);
}

void AdmobManager::HandleUserEarnedReward(FirstAdRewarded&, const FirstAdRewarded::Reward& reward) {
  // For an amount of 10 and a type "coin" the line ends in "for 10 coin"; the amount is logged and
  // not passed on, since the notification carries just the bool.
  engine::Log::Info("HandleRewardedAdRewarded event received for " + ShortestText(reward.amount) +
                    " " + reward.type);
  // The only place that sets the flag to true. It must happen before the close event, which reads
  // it.
  _isGetReward = true;
}

void AdmobManager::HandleRewardedAdClosed(FirstAdRewarded&) {
  engine::Log::Info("HandleRewardedAdClosed event received");
  // Post first, then clear: the other way round every close would report false. Closed early,
  // without a reward event, the flag is still false and that is what is posted.
  PostViewRewardAd(_isGetReward);
  _isGetReward = false;
  CreateAndLoadRewardedAd();
}
