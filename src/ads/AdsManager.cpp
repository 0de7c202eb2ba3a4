/*
 * Chooses a network for each ad request by asking what is loaded at that moment. Init must run
 * first, since it starts both networks. Reads of the first network go straight to the public ad
 * pointers of AdmobManager, while the second is asked by placement id. Only the rewarded path
 * reports a lack of ads to the game.
 */
#include "ads/AdsManager.h"

#include <cstdint>

#include "ads/AdmobManager.h"
#include "engine/core/WallClock.h"
#include "engine/ports/SecondAdNetwork.h"
#include "engine/store/SettingsStore.h"
#include "shell/Common.h"
#include "shell/CommonConfigs.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"

namespace {

constexpr const char* kAdDay = "AdDay";
constexpr const char* kAdCount = "AdCount";
constexpr const char* kFirstLoginTime = "Frist_LoginTime";

bool FirstNetworkHasRewardedAd() {
  AdmobManager& admob = AdmobManager::instance();
  return admob.rewardedAd && admob.rewardedAd->IsLoaded();
}

engine::SecondAdNetwork& SecondNetwork() {
  return engine::SecondAdNetwork::Current();
}

}  // namespace

void AdsManager::Init() {
  if (isInit) return;
  // Set before the work, so a nested call during start-up returns at once.
  isInit = true;

  AdmobManager::instance().Init();

  // The default 0 is no day of the month, so the first start takes this branch. With 14 stored and
  // today the 15th, the count returns to 0 and 15 is stored.
  if (engine::Prefs::GetInt(kAdDay, 0) != engine::WallClock::Today().day) {
    engine::Prefs::SetInt(kAdCount, 0);
    engine::Prefs::SetInt(kAdDay, engine::WallClock::Today().day);
  }

  if (engine::Prefs::GetInt(kFirstLoginTime, 0) == 0) {
    // Going through unsigned types keeps exactly the low 32 bits: 4294967301 (2^32 + 5) is stored
    // as 5.
    const auto low32 = static_cast<uint32_t>(static_cast<uint64_t>(Common::GetTimeStamp()));
    engine::Prefs::SetInt(kFirstLoginTime, static_cast<int32_t>(low32));
  }

  SecondNetwork().Initialize(CommonConfigs::VideoAdsAppId, false);
}

bool AdsManager::IsRewardVideoReady() {
  return FirstNetworkHasRewardedAd() || SecondNetwork().IsReady(CommonConfigs::VideoAdsRewardId);
}

void AdsManager::PlayRewardVideoAd() {
  if (!IsRewardVideoReady()) {
    auto& center = Notification::NotificationCenter::Default();
    center.Post(NotificationKey::NotAd);
    center.Post(NotificationKey::ViewRewardAd, false);
    return;
  }
  if (FirstNetworkHasRewardedAd()) {
    AdmobManager::instance().ShowRewardedAd();
    return;
  }
  if (SecondNetwork().IsReady(CommonConfigs::VideoAdsRewardId)) {
    // Owned through a pointer, so the listener's address given to the network stays the same when
    // the vector grows. It is registered before Show, so no event of this show comes too early for
    // it.
    _listeners.push_back(std::make_unique<VideoAdsListener>());
    SecondNetwork().AddListener(_listeners.back().get());
    SecondNetwork().Show(CommonConfigs::VideoAdsRewardId);
  }
}

void AdsManager::PlayInterstitial() {
  AdmobManager& admob = AdmobManager::instance();
  if (admob.interstitial && admob.interstitial->IsLoaded()) {
    admob.ShowInterstitial();
  } else if (SecondNetwork().IsReady(CommonConfigs::VideoAdsInterstitialId)) {
    SecondNetwork().Show(CommonConfigs::VideoAdsInterstitialId);
  }
}

void AdsManager::RequestAds() {
  AdmobManager& admob = AdmobManager::instance();
  // Replaces the interstitial even if it was loaded, so until the new load is done
  // PlayInterstitial turns to the second network.
  admob.RequestInterstitial();
  admob.CreateAndLoadRewardedAd();
}

void AdsManager::PlayFullVideoAd() {
  AdmobManager::instance().ShowInterstitial();
}

void AdsManager::PlayBanner() {
  AdmobManager& admob = AdmobManager::instance();
  if (admob.bannerView) {
    admob.bannerView->Show();
  } else {
    admob.RequestBanner();
  }
}

void AdsManager::HideBanner() {
  AdmobManager& admob = AdmobManager::instance();
  if (admob.showBanner && admob.bannerView) admob.bannerView->Hide();
}
