/*
 * Connects a scene component to the ad network for as long as the component lives. Start registers
 * it and OnDestroy takes it out again; in between, the network's callbacks are turned into the
 * reward notification.
 */
#include "ads/VideoRewardedAds.h"

#include "engine/core/Log.h"
#include "engine/ports/SecondAdNetwork.h"
#include "shell/CommonConfigs.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"

namespace {

void PostViewRewardAd(bool rewarded) {
  Notification::NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, rewarded);
}

}  // namespace

void VideoRewardedAds::Start() {
  // Registered before Initialize, so a callback made during initialization already reaches this
  // component.
  engine::SecondAdNetwork::Current().AddListener(this);
  engine::SecondAdNetwork::Current().Initialize(CommonConfigs::VideoAdsAppId, testMode);
}

void VideoRewardedAds::OnDestroy() {
  // The network was given this object's own pointer, so it has to be withdrawn before the
  // component goes away.
  engine::SecondAdNetwork::Current().RemoveListener(this);
}

void VideoRewardedAds::ShowRewardedVideo() {
  if (engine::SecondAdNetwork::Current().IsReady(mySurfacingId)) {
    engine::SecondAdNetwork::Current().Show(mySurfacingId);
  } else {
    // Nothing is posted on this path, so code waiting for ViewRewardAd gets no answer from this
    // call.
    engine::Log::Info("Rewarded video is not ready at the moment! Please try again later!");
  }
}

// Whether the placement is mySurfacingId or another, nothing is done.
void VideoRewardedAds::OnPlacementReady(const std::string&) {}

void VideoRewardedAds::OnNetworkError(const std::string&) {
  PostViewRewardAd(false);
}

void VideoRewardedAds::OnShowStarted(const std::string&) {}

void VideoRewardedAds::OnShowFinished(const std::string&, engine::SecondAdShowResult result) {
  switch (result) {
    case engine::SecondAdShowResult::Failed:
      PostViewRewardAd(false);
      engine::Log::Warning("The ad did not finish due to an error.");
      break;
    case engine::SecondAdShowResult::Skipped:
      PostViewRewardAd(false);
      break;
    case engine::SecondAdShowResult::Finished:
      PostViewRewardAd(true);
      break;
  }
}
