/*
 * Initializes the ad network when the component starts, without registering a listener.
 */
#include "ads/VideoAdsManager.h"

#include "engine/ports/SecondAdNetwork.h"
#include "shell/CommonConfigs.h"

void VideoAdsManager::Start() {
  engine::SecondAdNetwork::Current().Initialize(CommonConfigs::VideoAdsAppId, false);
}
