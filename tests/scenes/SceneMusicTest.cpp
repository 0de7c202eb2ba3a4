// The music on the real scenes: the main track starts on the home screen and plays on into the
// run (the same player and voice, never restarted), and the settings panel's Music switch stops
// it and brings it back.
#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/ui/UIToggle.h"
#include "scenes/RunDriver.h"
#include "shell/CUtils.h"
#include "shell/Music.h"

namespace {

using Voice = engine::RecordingAudioBackend::Voice;
using CallKind = engine::RecordingAudioBackend::CallKind;

class SceneMusicTest : public RunDriver {
 protected:
  int Plays() { return audio->PlayCount("music"); }
  const Voice* Track() { return audio->Last("music"); }
  // Whether the voice is heard now: started, not stopped, not muted, at full volume.
  static bool Sounding(const Voice* v) {
    return v && v->loop && !v->stopped && !v->muted && v->volume == 1.0f;
  }
  // Calls that changed the voice after the first `from` calls.
  int CallsOn(int voice, size_t from) {
    return static_cast<int>(std::count_if(audio->calls.begin() + static_cast<long>(from),
                                          audio->calls.end(),
                                          [&](const auto& c) { return c.voice == voice; }));
  }
  void AwaitMusic(int plays) {
    ASSERT_TRUE(RunUntil([&] { return Plays() == plays; }, 1.0)) << "no music";
  }
};

TEST_F(SceneMusicTest, StartsOnTheHomeScreenAndPlaysOnIntoTheRun) {
  LoadScene(scenes::kHomeScene);
  ASSERT_NO_FATAL_FAILURE(AwaitMusic(1));
  ASSERT_TRUE(Sounding(Track()));
  const int voice = Track()->id;
  Music* player = Music::instance.Get();
  const size_t callsBefore = audio->calls.size();

  ASSERT_TRUE(Tap("Play"));
  ASSERT_TRUE(RunUntil([&] { return SceneName() == scenes::kGameScene && KnifeReady(); }, 3.0));
  eng.RunSeconds(1.0);
  EXPECT_EQ(Music::instance.Get(), player) << "the same player";
  EXPECT_EQ(Plays(), 1) << "the track was started again";
  EXPECT_TRUE(Sounding(Track()));
  EXPECT_EQ(CallsOn(voice, callsBefore), 0) << "the track was faded, stopped or muted";

  // And back home, after a run that ends.
  gm().BackToHome();
  ASSERT_TRUE(RunUntil([&] { return SceneName() == scenes::kHomeScene; }, 2.0));
  eng.RunSeconds(1.0);
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(CallsOn(voice, callsBefore), 0);
}

TEST_F(SceneMusicTest, TheMusicSwitchStopsItAndBringsItBack) {
  LoadScene(scenes::kHomeScene);
  ASSERT_NO_FATAL_FAILURE(AwaitMusic(1));
  ASSERT_TRUE(Tap("Settings"));
  auto* toggle = FindComponent<engine::Toggle>("MusicSwitch");
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn());

  ASSERT_TRUE(Tap("MusicSwitch"));
  EXPECT_FALSE(Music::IsEnabled());
  EXPECT_EQ(engine::Prefs::GetInt("music_enabled", 1), 0);
  EXPECT_TRUE(Track()->stopped);
  eng.RunSeconds(1.0);
  EXPECT_EQ(Plays(), 1) << "nothing starts while it is off";

  ASSERT_TRUE(Tap("MusicSwitch"));
  EXPECT_TRUE(Music::IsEnabled());
  ASSERT_NO_FATAL_FAILURE(AwaitMusic(2));
  EXPECT_TRUE(Sounding(Track()));
}

// Stored off, the music stays off in both scenes and the switch shows it; switched on, the
// track the scenes asked for starts.
TEST_F(SceneMusicTest, SwitchedOffItStaysSilentInEverySceneUntilItIsOn) {
  CUtils::SetBool("music_enabled", false);
  LoadScene(scenes::kHomeScene);
  eng.RunSeconds(1.0);
  auto* toggle = FindComponent<engine::Toggle>("MusicSwitch", true);
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isOn());
  ASSERT_NO_FATAL_FAILURE(StartRun());
  eng.RunSeconds(1.0);
  EXPECT_EQ(Plays(), 0);

  gm().BackToHome();
  ASSERT_TRUE(RunUntil([&] { return SceneName() == scenes::kHomeScene; }, 2.0));
  eng.Tick();
  ASSERT_TRUE(Tap("Settings"));
  ASSERT_TRUE(Tap("MusicSwitch"));
  ASSERT_NO_FATAL_FAILURE(AwaitMusic(1));
  EXPECT_TRUE(Sounding(Track()));
}

}  // namespace
