/*
 * Initializes the current ad network with the configured id; the false is the test-mode flag.
 */
#include "ads/VideoAdsManager.h"

#include "engine/SecondAdNetwork.h"
#include "shell/CommonConfigs.h"

void VideoAdsManager::Start() {
  engine::SecondAdNetwork::Current().Initialize(CommonConfigs::VideoAdsAppId, false);
}
