// The process-wide ad state as a fresh process has it: the facade never started and the first
// network holding no ads, so the next home screen (or AdsManager::Init) starts them anew on the
// current engine. Each test case normally runs in a process of its own; this makes a shared one
// look the same.
#pragma once

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"

namespace testsupport {

inline void ForgetStartedAds() {
  AdsManager::isInit = false;
  AdmobManager& admob = AdmobManager::instance();
  admob.bannerView.reset();
  admob.interstitial.reset();
  admob.rewardedAd.reset();
}

}  // namespace testsupport
