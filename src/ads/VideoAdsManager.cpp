#include "ads/VideoAdsManager.h"

#include "platform/adsim/SecondNet.h"
#include "shell/CommonConfigs.h"

void VideoAdsManager::Start() {
  adnet::SecondNet::Initialize(CommonConfigs::VideoAdsAppId, false);
}
