// The real game in an offscreen window, as a fresh process has it: the game's own pictures, a
// first launch (empty store), recorded sound, the random source at seed 7, and ad networks that
// have never been started, so the home screen starts them on this engine.
#pragma once

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/sdl/SdlFixture.h"
#include "support/FreshAds.h"

namespace sdltest {

class GameWindowFixture : public SdlFixture {
 protected:
  void SetUp() override {
    SdlFixture::SetUp();
    engine::Resources::SetRoot(oldRoot);  // the game's own pictures, not the fixture's flat ones
    engine::Prefs::Install(nullptr);
    engine::AudioBackend::Install(nullptr);
    engine::RecordingAudioBackend::Install();
    engine::Random::Seed(7);
    testsupport::ForgetStartedAds();
    adsim::InstallSimulatedNetworks();
  }
  void TearDown() override {
    SdlFixture::TearDown();
    engine::AudioBackend::Install(nullptr);
  }
};

}  // namespace sdltest
