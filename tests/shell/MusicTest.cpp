/*
 * Drives the music player through its track switches on a headless engine and reads the results
 * from a recording audio backend. The fixture wires one looping source to the player, and the
 * tests start another track on that source, ask for a switch and then advance frames. They compare
 * the source's volume, the voices the backend recorded and the player's current type, so both the
 * fade and what follows it are observable. Time moves only when a test ticks the engine, which
 * makes the fade steps exact.
 */
#include "shell/Music.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class MusicTest : public testsupport::EngineTest {
 protected:
  MusicTest() {
    GameObject* go = GameObject::Create("Music");
    source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    music = go->AddComponent<Music>();
    music->audioSource = source;
    // The clip's position matches the track type: "none" sits at 0 and "main" at 1, the entry that
    // MainMusic plays. Shortening this list to one entry therefore leaves MainMusic without a
    // clip.
    music->musicClips = {MakeAudioClip("none", 10.0f), MakeAudioClip("main", 10.0f)};
    engine.Tick();
  }

  // What the voice plays before a switch: something else, at full volume.
  void PlayOtherTrack() {
    source->clip = MakeAudioClip("old", 10.0f);
    source->Play();
  }

  // Samples the voice's volume once per frame for `seconds`.
  std::vector<float> VolumesOver(double seconds) {
    std::vector<float> out;
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // a frame: 0.45 s gives 27 frames and 0.1 s gives 6.
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine.Tick();
      out.push_back(source->volume());
    }
    return out;
  }

  RecordingAudioBackend& audio = headless.audio();
  AudioSource* source = nullptr;
  Music* music = nullptr;
};

TEST_F(MusicTest, FadesOutOverHalfASecondThenStartsTheNewTrackAtFullVolume) {
  PlayOtherTrack();
  music->Play(Music::Type::MainMusic);
  EXPECT_NEAR(source->volume(), 0.8f, 1e-4f) << "the first step comes at once";

  // Every 0.1 s the volume drops by 0.2; the new track starts at 0.5 s.
  std::vector<float> volumes = VolumesOver(0.45);
  EXPECT_EQ(audio.PlayCount("main"), 0) << "no new track during the fade";
  // The samples are taken at frames 3, 9, 15, 21 and 27, the last being the final frame of the
  // 0.45 s run. Staying mid-step keeps a one-frame shift at a step boundary from changing the
  // result.
  const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
  for (int step = 0; step < 5; ++step) {
    size_t frame = static_cast<size_t>(step * 6 + 3);  // the middle of each 0.1 s step
    EXPECT_NEAR(volumes[frame - 1], expected[step], 1e-4f) << "step " << step;
  }
  // At volume 0 the old voice is still running, because the stop belongs to the step at 0.5 s.
  EXPECT_FALSE(audio.voices[0].stopped);

  // Six more frames bring the total to 33, past the switch at frame 30.
  VolumesOver(0.1);
  EXPECT_TRUE(audio.voices[0].stopped) << "the old track is stopped";
  ASSERT_EQ(audio.PlayCount("main"), 1);
  EXPECT_FLOAT_EQ(audio.Last("main")->volume, 1.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(music->CurrentType(), Music::Type::MainMusic);
}

TEST_F(MusicTest, PlayingTheTrackThatPlaysDoesNothingButAStoppedOneRestarts) {
  PlayOtherTrack();
  music->Play(Music::Type::MainMusic);
  engine.RunSeconds(0.6);
  ASSERT_EQ(audio.PlayCount("main"), 1);
  // Counting every backend call, not just plays, also catches a needless stop or volume change.
  size_t calls = audio.calls.size();

  music->Play(Music::Type::MainMusic);
  music->Play();
  engine.RunSeconds(0.6);
  EXPECT_EQ(audio.calls.size(), calls) << "no fade, no restart";
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);

  // MainMusic is still the requested type after the stop, so the restart depends on the voice no
  // longer playing, not on the type having changed.
  music->Stop();
  music->Play(Music::Type::MainMusic);
  EXPECT_LT(source->volume(), 1.0f) << "it fades from whatever volume the voice has";
  engine.RunSeconds(0.6);
  EXPECT_EQ(audio.PlayCount("main"), 2);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicTest, WithTheSwitchOffItFadesAndSetsTheClipButDoesNotStart) {
  PlayOtherTrack();
  music->SetEnabled(false, false);
  EXPECT_EQ(Prefs::GetInt("music_enabled", -1), 0);
  EXPECT_FALSE(audio.voices[0].stopped) << "not asked to update the music";

  music->Play(Music::Type::MainMusic);
  // After 0.3 s the steps have brought the volume from 0.8 to about 0.2 or 0.4, so the fade runs
  // even though nothing will be started afterwards.
  engine.RunSeconds(0.3);
  EXPECT_LT(source->volume(), 0.5f);
  engine.RunSeconds(0.3);
  EXPECT_TRUE(audio.voices[0].stopped);
  EXPECT_EQ(audio.PlayCount("main"), 0);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->name, "main");
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_EQ(music->CurrentType(), Music::Type::MainMusic);

  music->SetEnabled(true, true);  // switching it back on plays the current track
  engine.RunSeconds(0.6);
  EXPECT_EQ(audio.PlayCount("main"), 1);
}

TEST_F(MusicTest, NoneDoesNothing) {
  PlayOtherTrack();
  size_t calls = audio.calls.size();
  music->Play(Music::Type::None);
  music->Play();  // the current track is still None
  engine.RunSeconds(0.6);
  EXPECT_EQ(audio.calls.size(), calls);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_EQ(music->CurrentType(), Music::Type::None);
}

TEST_F(MusicTest, ATrackWithoutAClipIsRejectedWithAnError) {
  // Only index 0 remains, so MainMusic points past the end of the list.
  music->musicClips.resize(1);
  LogCapture log;
  music->Play(Music::Type::MainMusic);
  engine.RunSeconds(0.6);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
  // No other track was started in this test, so any voice here would come from the rejected
  // request.
  EXPECT_TRUE(audio.voices.empty());
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

}  // namespace
