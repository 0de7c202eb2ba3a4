#include "ads/AdmobManager.h"

#include <array>
#include <charconv>

#include "engine/Log.h"
#include "platform/adsim/FirstNet.h"
#include "shell/CommonConfigs.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"

using adnet::FirstNetBanner;
using adnet::FirstNetInterstitial;
using adnet::FirstNetRequest;
using adnet::FirstNetRewarded;

namespace {

// The shortest text that reads back as the same double: 10 -> "10", 2.5 -> "2.5".
std::string ShortestText(double value) {
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (ec != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

void PostViewRewardAd(bool rewarded) {
  Notification::NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, rewarded);
}

}  // namespace

AdmobManager& AdmobManager::instance() {
  if (!_instance) _instance.reset(new AdmobManager());
  return *_instance;
}

void AdmobManager::Init() {
  adnet::FirstNet::Initialize([this] {
    RequestInterstitial();
    CreateAndLoadRewardedAd();
    RequestBanner();
  });
}

FirstNetRequest AdmobManager::CreateAdRequest() const {
  return FirstNetRequest::Builder()
      .AddTestDevice("SIMULATOR")
      .AddKeyword("game")
      .SetGender(FirstNetRequest::Gender::Male)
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
    case AdmobAdType::All:
      break;
  }
}

void AdmobManager::RequestBanner() {
  if (bannerView) bannerView->Destroy();
  bannerId = platform == Platform::Android ? CommonConfigs::Admob_Android_Banner : "";
  bannerView = FirstNetBanner::Create(bannerId, FirstNetBanner::Size::Standard,
                                      FirstNetBanner::Position::Bottom);
  bannerView->onLoaded.AddListener([this](FirstNetBanner& s) { HandleAdLoaded(s); });
  bannerView->onFailedToLoad.AddListener(
      [this](FirstNetBanner& s, const std::string& m) { HandleAdFailedToLoad(s, m); });
  bannerView->onOpening.AddListener([this](FirstNetBanner& s) { HandleAdOpened(s); });
  bannerView->onClosed.AddListener([this](FirstNetBanner& s) { HandleAdClosed(s); });
  bannerView->onLeftApplication.AddListener(
      [this](FirstNetBanner& s) { HandleAdLeftApplication(s); });
  bannerView->Load(CreateAdRequest());
}

void AdmobManager::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  if (platform == Platform::Android) {
    interstitialId = CommonConfigs::Admob_Android_Interstitial;
  } else if (platform == Platform::IOS) {
    interstitialId = CommonConfigs::Admob_IOS_Interstitial;
  }
  interstitial = FirstNetInterstitial::Create(interstitialId);
  interstitial->onLoaded.AddListener(
      [this](FirstNetInterstitial& s) { HandleInterstitialLoaded(s); });
  interstitial->onFailedToLoad.AddListener([this](FirstNetInterstitial& s, const std::string& m) {
    HandleInterstitialFailedToLoad(s, m);
  });
  interstitial->onOpening.AddListener(
      [this](FirstNetInterstitial& s) { HandleInterstitialOpened(s); });
  interstitial->onClosed.AddListener(
      [this](FirstNetInterstitial& s) { HandleInterstitialClosed(s); });
  interstitial->onLeftApplication.AddListener(
      [this](FirstNetInterstitial& s) { HandleInterstitialLeftApplication(s); });
  interstitial->Load(CreateAdRequest());
}

void AdmobManager::CreateAndLoadRewardedAd() {
  if (platform == Platform::Android) {
    rewardAdId = CommonConfigs::Admob_Android_RewardViedio;
  } else if (platform == Platform::IOS) {
    rewardAdId = CommonConfigs::Admob_IOS_RewardViedio;
  }
  rewardedAd = FirstNetRewarded::Create(rewardAdId);
  rewardedAd->onLoaded.AddListener([this](FirstNetRewarded& s) { HandleRewardedAdLoaded(s); });
  rewardedAd->onFailedToLoad.AddListener(
      [this](FirstNetRewarded& s, const std::string& m) { HandleRewardedAdFailedToLoad(s, m); });
  rewardedAd->onOpening.AddListener([this](FirstNetRewarded& s) { HandleRewardedAdOpening(s); });
  rewardedAd->onFailedToShow.AddListener(
      [this](FirstNetRewarded& s, const std::string& m) { HandleRewardedAdFailedToShow(s, m); });
  rewardedAd->onUserEarnedReward.AddListener(
      [this](FirstNetRewarded& s, const FirstNetRewarded::Reward& r) {
        HandleUserEarnedReward(s, r);
      });
  rewardedAd->onClosed.AddListener([this](FirstNetRewarded& s) { HandleRewardedAdClosed(s); });
  rewardedAd->Load(CreateAdRequest());
}

void AdmobManager::ShowBannerAd() {
  if (bannerView) {
    bannerView->Show();
  } else {
    engine::Log::Info("BannerView ad is not ready yet");
  }
}

void AdmobManager::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    engine::Log::Info("Interstitial is not ready yet");
  }
}

void AdmobManager::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  PostViewRewardAd(false);
  _isGetReward = false;
  engine::Log::Info("Rewarded ad is not ready yet");
}

// --- Banner

void AdmobManager::HandleAdLoaded(FirstNetBanner&) {
  showBanner = true;
  ShowBannerAd();
  engine::Log::Info("Banner HandleAdLoaded event received");
}

void AdmobManager::HandleAdFailedToLoad(FirstNetBanner&, const std::string& message) {
  showBanner = false;
  engine::Log::Info("Banner HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobManager::HandleAdOpened(FirstNetBanner&) {
  engine::Log::Info("Banner HandleAdOpened event received");
}

void AdmobManager::HandleAdClosed(FirstNetBanner&) {
  engine::Log::Info("Banner HandleAdClosed event received");
  RequestBanner();
}

void AdmobManager::HandleAdLeftApplication(FirstNetBanner&) {
  engine::Log::Info("Banner HandleAdLeftApplication event received");
}

// --- Interstitial

void AdmobManager::HandleInterstitialLoaded(FirstNetInterstitial&) {
  engine::Log::Info("Interstitial HandleInterstitialLoaded event received");
}

void AdmobManager::HandleInterstitialFailedToLoad(FirstNetInterstitial&,
                                                  const std::string& message) {
  engine::Log::Info("Interstitial HandleInterstitialFailedToLoad event received with message: " +
                    message);
}

void AdmobManager::HandleInterstitialOpened(FirstNetInterstitial&) {
  engine::Log::Info("Interstitial HandleInterstitialOpened event received");
}

void AdmobManager::HandleInterstitialClosed(FirstNetInterstitial&) {
  RequestInterstitial();
  engine::Log::Info("Interstitial HandleInterstitialClosed event received");
}

void AdmobManager::HandleInterstitialLeftApplication(FirstNetInterstitial&) {
  engine::Log::Info("Interstitial HandleInterstitialLeftApplication event received");
}

// --- Rewarded ad

void AdmobManager::HandleRewardedAdLoaded(FirstNetRewarded&) {
  engine::Log::Info("HandleRewardedAdLoaded event received");
}

void AdmobManager::HandleRewardedAdFailedToLoad(FirstNetRewarded&, const std::string& message) {
  engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
  _isGetReward = false;
}

void AdmobManager::HandleRewardedAdOpening(FirstNetRewarded&) {
  engine::Log::Info("HandleRewardedAdOpening event received");
}

void AdmobManager::HandleRewardedAdFailedToShow(FirstNetRewarded&, const std::string& message) {
  engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
  _isGetReward = false;
  // The screen that asked for the video is waiting for an answer; give it one.
  PostViewRewardAd(false);
}

void AdmobManager::HandleUserEarnedReward(FirstNetRewarded&,
                                          const FirstNetRewarded::Reward& reward) {
  engine::Log::Info("HandleRewardedAdRewarded event received for " + ShortestText(reward.amount) +
                    " " + reward.type);
  _isGetReward = true;
}

void AdmobManager::HandleRewardedAdClosed(FirstNetRewarded&) {
  engine::Log::Info("HandleRewardedAdClosed event received");
  PostViewRewardAd(_isGetReward);
  _isGetReward = false;
  CreateAndLoadRewardedAd();
}
