/*
 * Plays clips through audio sources and reads the outcome from a recording backend, which keeps
 * one entry per started voice and a log of calls. Voices are listed in the order they started, so
 * the tests address them by index. Clip ends are reached by running engine frames, and sound
 * follows unscaled time, so a paused game does not hold it up.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ports/Platform.h"
#include "support/HeadlessEngine.h"

using namespace engine;
using Kind = RecordingAudioBackend::CallKind;

namespace {

class AudioTest : public testsupport::EngineTest {
 protected:
  AudioSource* MakeSource(AudioClipPtr clip = nullptr, bool playOnAwake = false) {
    return GameObject::Create("speaker")->AddComponent<AudioSource>(std::move(clip), playOnAwake);
  }

  // Belongs to the headless engine; the tests only look at it, apart from clearing its call log.
  RecordingAudioBackend* rec = &headless.audio();
  AudioClipPtr thunk = MakeAudioClip("thunk", 0.5f);
  AudioClipPtr music = MakeAudioClip("music", 2.0f);
};

TEST_F(AudioTest, PlayStartsOneVoiceAndStopStopsIt) {
  AudioSource* src = MakeSource(thunk);
  EXPECT_EQ(rec->PlayCount("thunk"), 0) << "playOnAwake is off";
  src->Play();
  ASSERT_EQ(rec->PlayCount("thunk"), 1);
  const auto* v = rec->Last("thunk");
  EXPECT_FLOAT_EQ(v->volume, 1.0f);
  EXPECT_FALSE(v->loop);
  EXPECT_FALSE(v->muted);
  EXPECT_TRUE(src->isPlaying());

  src->Stop();
  EXPECT_TRUE(rec->Last("thunk")->stopped);
  EXPECT_FALSE(src->isPlaying());

  // Playing again restarts: the old voice stops, a new one starts.
  src->Play();
  src->Play();
  // Voice 0 is from the first Play, which Stop ended; voices 1 and 2 are from the two Plays in a
  // row, the second of which cuts off the first.
  ASSERT_EQ(rec->voices.size(), 3u);
  EXPECT_TRUE(rec->voices[1].stopped);
  EXPECT_FALSE(rec->voices[2].stopped);
}

TEST_F(AudioTest, PlayOnAwakeWithTheClipGivenToAddComponent) {
  AudioSource* src = MakeSource(music, true);
  EXPECT_EQ(rec->PlayCount("music"), 1);
  EXPECT_TRUE(src->isPlaying());
  MakeSource(nullptr, true);  // no clip: nothing, quietly
  EXPECT_EQ(rec->voices.size(), 1u);
}

TEST_F(AudioTest, IsPlayingEndsAfterTheClipLengthInUnscaledTime) {
  engine.SetTimeScale(0.0f);  // paused game: sound goes on
  AudioSource* src = MakeSource(thunk);
  src->Play();
  // A frame is a sixtieth of a second, so 29 frames come to about 0.483 of the clip's 0.5 seconds
  // and the next one reaches the end.
  engine.RunFrames(29);
  EXPECT_TRUE(src->isPlaying());
  engine.Tick();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(rec->Last("thunk")->stopped) << "the voice ended by itself";
}

TEST_F(AudioTest, LoopingClipKeepsPlaying) {
  AudioSource* src = MakeSource(thunk);
  src->loop = true;
  src->Play();
  EXPECT_TRUE(rec->Last("thunk")->loop);
  // Ten times the clip's length, so only looping can keep it playing.
  engine.RunSeconds(5.0);
  EXPECT_TRUE(src->isPlaying());
  src->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(rec->Last("thunk")->volume, 0.25f);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, OneShotsLayerAtTheirVolumeScale) {
  AudioSource* src = MakeSource(music);
  src->SetVolume(0.8f);
  src->Play();
  src->PlayOneShot(thunk, 0.5f);
  src->PlayOneShot(thunk);
  ASSERT_EQ(rec->PlayCount("thunk"), 2);
  // The source's volume times the shot's scale: 0.8 * 0.5 = 0.4. Without a scale the shot gets the
  // full 0.8.
  EXPECT_FLOAT_EQ(rec->voices[1].volume, 0.4f);
  EXPECT_FLOAT_EQ(rec->voices[2].volume, 0.8f);
  EXPECT_FALSE(rec->voices[1].loop);
  EXPECT_FALSE(rec->voices[0].stopped) << "a one-shot does not replace the clip";

  // One-shots do not count as playing, and Stop silences them too.
  AudioSource* sfx = MakeSource();
  sfx->PlayOneShot(thunk);
  EXPECT_FALSE(sfx->isPlaying());
  src->Stop();
  EXPECT_TRUE(rec->voices[0].stopped);
  EXPECT_TRUE(rec->voices[1].stopped);
  EXPECT_TRUE(rec->voices[2].stopped);
  // Voice 3 belongs to the other source, so stopping src must leave it alone.
  EXPECT_FALSE(rec->voices[3].stopped);
}

TEST_F(AudioTest, VolumeAndMuteReachPlayingVoices) {
  AudioSource* src = MakeSource(music);
  src->Play();
  src->PlayOneShot(thunk, 0.5f);
  src->SetVolume(0.6f);
  EXPECT_FLOAT_EQ(rec->voices[0].volume, 0.6f);
  // The one-shot keeps its own scale when the source's volume changes: 0.6 * 0.5 = 0.3.
  EXPECT_FLOAT_EQ(rec->voices[1].volume, 0.3f);
  // Volumes above 1 are clamped, both in the source and in what reaches the backend.
  src->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(src->volume(), 1.0f);
  EXPECT_FLOAT_EQ(rec->voices[0].volume, 1.0f);

  src->SetMute(true);
  EXPECT_TRUE(rec->voices[0].muted);
  EXPECT_TRUE(rec->voices[1].muted);
  EXPECT_TRUE(src->isPlaying()) << "muted is not stopped";
  src->PlayOneShot(thunk);
  EXPECT_TRUE(rec->voices[2].muted) << "a new voice starts muted";

  // Once the one-shots have ended, changes go only to the voice still sounding.
  engine.RunSeconds(1.0);
  // After one second the 0.5 second shots are over and the 2 second music still sounds. Emptying
  // the log here means the single call counted below can only come from SetMute.
  rec->calls.clear();
  src->SetMute(false);
  ASSERT_EQ(rec->calls.size(), 1u);
  EXPECT_EQ(rec->calls[0].kind, Kind::SetMuted);
  EXPECT_EQ(rec->calls[0].voice, rec->voices[0].id);
  EXPECT_FALSE(rec->voices[0].muted);
}

TEST_F(AudioTest, PlayClipAtPointUsesATemporaryObject) {
  engine.SetTimeScale(0.0f);
  AudioSource* src = AudioSource::PlayClipAtPoint(thunk, {2, 3}, 0.7f);
  ASSERT_NE(src, nullptr);
  // The Ref turns false once the object is destroyed, so it can be tested after the temporary
  // speaker is gone, which a raw pointer could not.
  Ref<GameObject> go = src->gameObject();
  EXPECT_EQ(go->transform().position(), (Vector2{2, 3}));
  ASSERT_EQ(rec->PlayCount("thunk"), 1);
  EXPECT_FLOAT_EQ(rec->Last("thunk")->volume, 0.7f);
  engine.RunFrames(29);
  EXPECT_TRUE(go);
  // Two frames rather than one: the clip ends on the 30th, and the object is gone by the 31st,
  // even at time scale 0.
  engine.RunFrames(2);
  EXPECT_FALSE(go);
}

TEST_F(AudioTest, DisabledSourcesStopAndRefuseToPlay) {
  AudioSource* src = MakeSource(music);
  src->loop = true;
  src->Play();
  src->gameObject()->SetActive(false);
  EXPECT_TRUE(rec->voices[0].stopped);
  EXPECT_FALSE(src->isPlaying());

  LogCapture log;
  src->Play();
  // Still only the voice from before: Play on an inactive object starts nothing and logs a
  // warning.
  EXPECT_EQ(rec->voices.size(), 1u);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  src->gameObject()->SetActive(true);
  src->PlayOneShot(nullptr);
  EXPECT_EQ(rec->voices.size(), 1u);
  EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}, 1.0f), nullptr);
  // One warning each for Play while inactive, PlayOneShot without a clip and PlayClipAtPoint
  // without a clip. Play on awake without a clip, by contrast, is meant to stay quiet.
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
}

TEST_F(AudioTest, HandheldVibrateGoesToThePlatform) {
  Handheld::Vibrate();
  Handheld::Vibrate();
  EXPECT_EQ(headless.platform().vibrations, 2);
}

}  // namespace
