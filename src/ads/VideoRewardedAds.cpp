#include "ads/VideoRewardedAds.h"

#include "engine/Log.h"
#include "platform/adsim/SecondNet.h"
#include "shell/CommonConfigs.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"

namespace {

void PostViewRewardAd(bool rewarded) {
  Notification::NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, rewarded);
}

}  // namespace

void VideoRewardedAds::Start() {
  adnet::SecondNet::AddListener(this);
  adnet::SecondNet::Initialize(CommonConfigs::VideoAdsAppId, testMode);
}

void VideoRewardedAds::OnDestroy() {
  adnet::SecondNet::RemoveListener(this);
}

void VideoRewardedAds::ShowRewardedVideo() {
  if (adnet::SecondNet::IsReady(mySurfacingId)) {
    adnet::SecondNet::Show(mySurfacingId);
  } else {
    engine::Log::Info("Rewarded video is not ready at the moment! Please try again later!");
  }
}

// Whether the placement is mySurfacingId or another, nothing is done.
void VideoRewardedAds::OnPlacementReady(const std::string&) {}

void VideoRewardedAds::OnNetworkError(const std::string&) {
  PostViewRewardAd(false);
}

void VideoRewardedAds::OnShowStarted(const std::string&) {}

void VideoRewardedAds::OnShowFinished(const std::string&, adnet::SecondNetShowResult result) {
  switch (result) {
    case adnet::SecondNetShowResult::Failed:
      PostViewRewardAd(false);
      engine::Log::Warning("The ad did not finish due to an error.");
      break;
    case adnet::SecondNetShowResult::Skipped:
      PostViewRewardAd(false);
      break;
    case adnet::SecondNetShowResult::Finished:
      PostViewRewardAd(true);
      break;
  }
}
