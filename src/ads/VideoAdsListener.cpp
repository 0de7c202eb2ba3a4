/*
 * Translates the ad network's callbacks into one reward notification carrying true or false. The
 * placement is ignored throughout, and the ready and started callbacks do nothing.
 */
#include "ads/VideoAdsListener.h"

#include "engine/core/Log.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"

namespace {

void PostViewRewardAd(bool rewarded) {
  Notification::NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, rewarded);
}

}  // namespace

void VideoAdsListener::OnPlacementReady(const std::string&) {}

void VideoAdsListener::OnNetworkError(const std::string&) {
  // Posted for any network error, whether or not a video was showing, so observers can receive
  // false without a show.
  PostViewRewardAd(false);
}

void VideoAdsListener::OnShowStarted(const std::string&) {}

void VideoAdsListener::OnShowFinished(const std::string&, engine::SecondAdShowResult result) {
  switch (result) {
    case engine::SecondAdShowResult::Failed:
      PostViewRewardAd(false);
      engine::Log::Warning("The ad did not finish due to an error.");
      break;
    case engine::SecondAdShowResult::Skipped:
      PostViewRewardAd(false);
      break;
    case engine::SecondAdShowResult::Finished:
      engine::Log::Warning("The ad Finished.");
      PostViewRewardAd(true);
      break;
  }
}
