// The real game in an offscreen window, as a fresh process has it: the game's own pictures, a
// first launch (empty store), recorded sound, the random source at seed 7, and ad networks that
// have never been started, so the home screen starts them on this engine.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/SettingsStore.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/sdl/SdlFixture.h"
#include "scenes/GameScene.h"
#include "shell/SceneNames.h"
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

  // The app in a w x h window with the game's scenes, 10 frames into the home screen.
  void OpenHome(int w, int h, platform::sdl::SdlApp::Options o = {}) {
    OpenApp(w, h, o);
    scenes::RegisterScenes(eng);
    eng.LoadSceneImmediate(scenes::kHomeScene);
    Frames(10);
  }
  // Runs n window frames; the test fails if the app stops.
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(app->RunFrame());
  }
  // Runs frames until `done` holds, at most maxFrames; false if it never did or the app stopped.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      if (!app->RunFrame()) return false;
    }
    return done();
  }
};

}  // namespace sdltest
