// The simulated ad networks as most game tests want them: installed afresh, each load taking
// 0.1 s, and the ad state of a fresh process (ForgetStartedAds), so the next home screen or
// AdsManager::Init starts them on the current engine.
#pragma once

#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "support/FreshAds.h"

namespace testsupport {

// `viewer` answers every video; `ads` says which networks serve.
inline void InstallQuickAds(adsim::Viewer viewer, adsim::AdsAvailability ads) {
  adsim::AdSimulationSettings s;
  s.first.loadLatency = 0.1f;
  s.second.loadLatency = 0.1f;
  s.viewer = viewer;
  adsim::InstallSimulatedNetworks();
  adsim::AdSimulation::SetDefaultSettings(s);
  adsim::AdSimulation::Configure(ads);
  ForgetStartedAds();
}

}  // namespace testsupport
