// The music on the real scenes: the home screen's piece, crossfaded into the run's when a run
// starts and back again at home, the boss stages' own piece, and the settings panel's Music
// switch fading it out and in instead of cutting it.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/ui/UIToggle.h"
#include "records/GameManager.h"
#include "scenes/RunDriver.h"
#include "shell/CUtils.h"
#include "shell/Music.h"

namespace {

using Voice = engine::RecordingAudioBackend::Voice;

class SceneMusicTest : public RunDriver {
 protected:
  int Plays(const char* piece) { return audio->PlayCount(piece); }
  int AllPlays() { return Plays("music_home") + Plays("music_run") + Plays("music_boss"); }
  const Voice* Track(const char* piece) { return audio->Last(piece); }
  // Heard now at full volume: started, not stopped, not muted.
  static bool Full(const Voice* v) {
    return v && v->loop && !v->stopped && !v->muted && std::fabs(v->volume - 1.0f) < 1e-4f;
  }
  static bool Playing(const Voice* v) { return v && !v->stopped && !v->muted; }
  void Await(const char* piece) {
    ASSERT_TRUE(RunUntil([&] { return Full(Track(piece)); }, 3.0)) << "no " << piece;
  }
  // Halfway through a crossfade from `from` to `to`: both are heard, the power of the two adds up
  // to about the full track's (equal power), and the old one is gone once it ends.
  void ExpectCrossfade(const char* from, const char* to) {
    ASSERT_TRUE(RunUntil([&] { return Playing(Track(to)); }, 3.0)) << "no " << to;
    eng.RunSeconds(Music::kCrossfadeSeconds / 2.0);
    const Voice* out = Track(from);
    const Voice* in = Track(to);
    ASSERT_TRUE(Playing(out)) << from << " was cut";
    EXPECT_GT(out->volume, 0.2f);
    EXPECT_LT(out->volume, 0.95f);
    EXPECT_GT(in->volume, 0.2f);
    EXPECT_NEAR(out->volume * out->volume + in->volume * in->volume, 1.0f, 0.15f);
    eng.RunSeconds(Music::kCrossfadeSeconds);
    EXPECT_TRUE(Track(from)->stopped);
    EXPECT_TRUE(Full(Track(to)));
  }
};

TEST_F(SceneMusicTest, TheHomePieceCrossfadesIntoTheRunsAndBack) {
  LoadScene(scenes::kHomeScene);
  ASSERT_NO_FATAL_FAILURE(Await("music_home"));
  Music* player = Music::instance.Get();

  ASSERT_TRUE(Tap("Play"));
  ASSERT_NO_FATAL_FAILURE(ExpectCrossfade("music_home", "music_run"));
  EXPECT_EQ(Music::instance.Get(), player) << "the same player";
  ASSERT_TRUE(RunUntil([&] { return SceneName() == scenes::kGameScene && KnifeReady(); }, 3.0));
  EXPECT_EQ(Plays("music_run"), 1) << "the run's piece was started again";

  gm().BackToHome();
  ASSERT_TRUE(RunUntil([&] { return SceneName() == scenes::kHomeScene; }, 2.0));
  ASSERT_NO_FATAL_FAILURE(ExpectCrossfade("music_run", "music_home"));
}

TEST_F(SceneMusicTest, ABossStageHasItsOwnPiece) {
  LoadScene(scenes::kHomeScene);
  ASSERT_NO_FATAL_FAILURE(StartRun(4));
  ASSERT_NO_FATAL_FAILURE(Await("music_run"));
  gm().NextLevel();  // stage 4 cleared: the boss banner comes up
  ASSERT_NO_FATAL_FAILURE(ExpectCrossfade("music_run", "music_boss"));
  ASSERT_EQ(GameManager::Stage(), 5);
  gm().NextLevel();  // the boss is beaten
  ASSERT_NO_FATAL_FAILURE(ExpectCrossfade("music_boss", "music_run"));
}

TEST_F(SceneMusicTest, TheMusicSwitchFadesItOutAndBackIn) {
  LoadScene(scenes::kHomeScene);
  ASSERT_NO_FATAL_FAILURE(Await("music_home"));
  ASSERT_TRUE(Tap("Settings"));
  auto* toggle = FindComponent<engine::Toggle>("MusicSwitch");
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn());

  ASSERT_TRUE(Tap("MusicSwitch"));
  EXPECT_FALSE(Music::IsEnabled());
  EXPECT_EQ(engine::Prefs::GetInt("music_enabled", 1), 0);
  EXPECT_FALSE(Track("music_home")->stopped) << "cut, not faded";
  eng.RunSeconds(Music::kSwitchFadeSeconds / 2.0);
  EXPECT_GT(Track("music_home")->volume, 0.2f);
  EXPECT_LT(Track("music_home")->volume, 0.8f);
  eng.RunSeconds(Music::kSwitchFadeSeconds);
  EXPECT_TRUE(Track("music_home")->stopped);
  eng.RunSeconds(1.0);
  EXPECT_EQ(AllPlays(), 1) << "nothing starts while it is off";

  ASSERT_TRUE(Tap("MusicSwitch"));
  EXPECT_TRUE(Music::IsEnabled());
  ASSERT_TRUE(RunUntil([&] { return Playing(Track("music_home")); }, 1.0));
  EXPECT_LT(Track("music_home")->volume, 0.3f) << "it comes back from silence";
  ASSERT_NO_FATAL_FAILURE(Await("music_home"));
  EXPECT_EQ(AllPlays(), 2);
}

// Stored off, the music stays off in both scenes and the switch shows it; switched on, the
// track the scene asked for fades in.
TEST_F(SceneMusicTest, SwitchedOffItStaysSilentInEverySceneUntilItIsOn) {
  CUtils::SetBool("music_enabled", false);
  LoadScene(scenes::kHomeScene);
  eng.RunSeconds(1.0);
  auto* toggle = FindComponent<engine::Toggle>("MusicSwitch", true);
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isOn());
  ASSERT_NO_FATAL_FAILURE(StartRun());
  eng.RunSeconds(2.0);
  EXPECT_EQ(AllPlays(), 0);

  gm().BackToHome();
  ASSERT_TRUE(RunUntil([&] { return SceneName() == scenes::kHomeScene; }, 2.0));
  eng.RunSeconds(2.0);
  ASSERT_TRUE(Tap("Settings"));
  ASSERT_TRUE(Tap("MusicSwitch"));
  ASSERT_NO_FATAL_FAILURE(Await("music_home"));
  EXPECT_EQ(AllPlays(), 1);
}

}  // namespace
