#include "ads/VideoAdsManager.h"

#include "adnet/SecondNet.h"
#include "shell/CommonConfigs.h"

void VideoAdsManager::Start() {
  adnet::SecondNet::Initialize(CommonConfigs::VideoAdsAppId, false);
}
