/*
 * Checks how the sound component drives two audio sources, one for single shots and one for loops,
 * against a recording audio backend. The fixture builds the object and assigns sources and clips
 * before any frame runs; each case then ticks once so the component can start, after putting in
 * place what that start should see. Played clips appear in the backend's voices list in the order
 * they began, and the cases read volume and mute state back from there.
 */
#include "shell/Sound.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class SoundTest : public testsupport::EngineTest {
 protected:
  SoundTest() {
    GameObject* go = GameObject::Create("Sound");
    oneShots = go->AddComponent<AudioSource>();
    oneShots->playOnAwake = false;
    loops = go->AddComponent<AudioSource>();
    loops->playOnAwake = false;
    sound = go->AddComponent<Sound>();
    sound->audioSource = oneShots;
    sound->loopAudioSource = loops;
    sound->buttonClips = {MakeAudioClip("button", 0.2f)};
    sound->otherClips = {MakeAudioClip("other1", 3.0f), MakeAudioClip("other2", 3.0f)};
  }

  RecordingAudioBackend& audio = headless.audio();
  AudioSource* oneShots = nullptr;
  AudioSource* loops = nullptr;
  Sound* sound = nullptr;
};

TEST_F(SoundTest, TheSwitchMutesBothVoices) {
  engine.Tick();
  sound->PlayButton(Sound::Button::Default);
  sound->PlayLooping(Sound::Others::Other1, 0.5f);
  // The assert stops the case here, because the lines below index voices[0] and voices[1].
  ASSERT_EQ(audio.voices.size(), 2u);

  sound->SetEnabled(false);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt("sound_enabled", -1), 0);
  EXPECT_TRUE(Sound::IsMuted());
  EXPECT_TRUE(oneShots->mute());
  EXPECT_TRUE(loops->mute());
  EXPECT_TRUE(audio.voices[0].muted);
  EXPECT_TRUE(audio.voices[1].muted);

  sound->SetEnabled(true);
  EXPECT_EQ(Prefs::GetInt("sound_enabled", -1), 1);
  EXPECT_FALSE(oneShots->mute());
  EXPECT_FALSE(loops->mute());
  EXPECT_FALSE(audio.voices[1].muted);
}

TEST_F(SoundTest, AStoredOffSwitchMutesTheVoicesBeforeTheFirstFrame) {
  // The fixture has already created the component, so the stored value must take effect during the
  // first Tick and not at creation.
  Prefs::SetInt("sound_enabled", 0);
  engine.Tick();
  EXPECT_TRUE(oneShots->mute());
  EXPECT_TRUE(loops->mute());
  // A muted source still starts a voice; it is flagged as muted instead of being dropped.
  sound->PlayButton(Sound::Button::Default);
  ASSERT_EQ(audio.voices.size(), 1u);
  EXPECT_TRUE(audio.voices[0].muted);
}

TEST_F(SoundTest, PlayButtonPlaysItsClipOnceAtTheVoiceVolume) {
  oneShots->SetVolume(0.4f);
  engine.Tick();
  sound->PlayButton(Sound::Button::Default);
  ASSERT_EQ(audio.PlayCount("button"), 1);
  EXPECT_FLOAT_EQ(audio.Last("button")->volume, 0.4f);
  EXPECT_EQ(audio.voices.size(), 1u);
}

TEST_F(SoundTest, AnIndexOutsideTheClipsIsRejectedWithAnErrorAndPlaysNothing) {
  // Leaves only other1, so Other2 is a valid enumerator with no clip behind it. buttonClips holds
  // one entry from the start, which puts button 1 just past its end.
  sound->otherClips.resize(1);
  engine.Tick();
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"a button outside buttonClips", [&] { sound->PlayButton(static_cast<Sound::Button>(1)); }},
      {"a negative button", [&] { sound->PlayButton(static_cast<Sound::Button>(-1)); }},
      {"Other2 with one other clip", [&] { sound->Play(Sound::Others::Other2, 0.3f); }},
      {"a loop with Other2 and one clip", [&] { sound->PlayLooping(Sound::Others::Other2, 0.3f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case keeps the expected count at one; a shared one would add up
    // errors from earlier calls.
    LogCapture log;
    c.call();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(audio.voices.empty());
  }
}

}  // namespace
