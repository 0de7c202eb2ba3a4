#include "shell/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ports/Platform.h"
#include "engine/render/Camera.h"
#include "records/GameManager.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// Builds a sound manager the way a scene sets it up: a tick voice and two clips.
SoundManager* MakeSoundManager(const AudioClipPtr& click, const AudioClipPtr& tick) {
  GameObject* go = GameObject::Create("SoundManager");
  auto* efx = go->AddComponent<AudioSource>();
  // Without this the looping source could start by itself, and the tests would count a voice that
  // no call asked for.
  efx->playOnAwake = false;
  efx->loop = true;
  auto* manager = go->AddComponent<SoundManager>();
  manager->efxSource = efx;
  manager->btnSfx = click;
  manager->timeSfx = tick;
  return manager;
}

class SoundManagerTest : public testsupport::EngineTest {
 protected:
  RecordingAudioBackend& audio = headless.audio();
  HeadlessPlatform* platform = &headless.platform();
  AudioClipPtr click = MakeAudioClip("click", 0.25f);
  AudioClipPtr tick = MakeAudioClip("tick", 1.0f);
  // Members are initialised in the order they are declared, so both clips must stand above this
  // line; moved below it, they would be passed before being constructed.
  SoundManager* manager = MakeSoundManager(click, tick);
};

TEST_F(SoundManagerTest, PlaySingleHonoursTheSoundSwitchAndAnAbsentClip) {
  GameObject* cam = GameObject::Create("Main Camera");
  // The tag marks this as the main camera. Its position is deliberately not the origin, so the
  // check on the voice's position below cannot pass by default.
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({3.0f, -2.0f});

  struct Case {
    bool soundOn;
    bool withClip;
    bool plays;
  };
  const AudioClipPtr boom = MakeAudioClip("boom", 0.5f);
  for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << ", clip " << c.withClip);
    GameManager::SetSound(c.soundOn);
    size_t before = audio.voices.size();
    LogCapture log;

    manager->PlaySingle(c.withClip ? boom : nullptr, 0.7f);

    ASSERT_EQ(audio.voices.size(), before + (c.plays ? 1 : 0));
    // An absent clip and a switched-off sound are ordinary cases that must not leave a warning or
    // an error.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0);
    if (!c.plays) continue;
    EXPECT_EQ(audio.voices.back().clip, "boom");
    EXPECT_FLOAT_EQ(audio.voices.back().volume, 0.7f);
    EXPECT_FALSE(audio.voices.back().muted);
    GameObject* voice = GameObject::Find("One shot audio");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->transform().position(), (Vector2{3.0f, -2.0f}));
    // The reference reads as false once its object is destroyed. Running 0.6 s goes past the 0.5 s
    // clip, so the voice must have cleaned itself up by then.
    Ref<GameObject> held = voice;
    engine.RunSeconds(0.6);
    EXPECT_FALSE(held) << "the temporary voice goes once its clip has ended";
  }
}

TEST_F(SoundManagerTest, OverlappingEffectsEachGetTheirOwnVoice) {
  manager->PlaybtnSfx();
  engine.Tick();
  manager->PlaybtnSfx();
  ASSERT_EQ(audio.PlayCount("click"), 2);
  // The second effect comes one frame after the first, well within the 0.25 s clip, and must not
  // cut it off.
  EXPECT_FALSE(audio.voices[0].stopped);
  EXPECT_FLOAT_EQ(audio.voices[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(audio.voices[1].volume, 1.0f);

  GameManager::SetSound(false);
  manager->PlaybtnSfx();
  EXPECT_EQ(audio.PlayCount("click"), 2);
}

TEST_F(SoundManagerTest, TheTickIsSilentWithSoundOffButStoppingItAlwaysWorks) {
  manager->PlayTimerSound();
  ASSERT_EQ(audio.PlayCount("tick"), 1);
  EXPECT_TRUE(manager->efxSource->isPlaying());

  manager->PlayTimerSound();  // starts again from the beginning
  ASSERT_EQ(audio.PlayCount("tick"), 2);
  // Both plays go through the one tick source, so restarting it ends the earlier voice, unlike the
  // overlapping button effects.
  EXPECT_TRUE(audio.voices[0].stopped);
  EXPECT_FALSE(audio.voices[1].stopped);

  GameManager::SetSound(false);
  manager->PlayTimerSound();
  EXPECT_EQ(audio.PlayCount("tick"), 2) << "no tick with sound off";
  EXPECT_TRUE(manager->efxSource->isPlaying()) << "the running tick is left alone";

  // Sound is still off here, so stopping must not be guarded by the switch, or a tick already
  // running could not be ended.
  manager->StopTimerSound();
  EXPECT_TRUE(audio.voices[1].stopped);
  EXPECT_FALSE(manager->efxSource->isPlaying());
  // The clip is cleared along with the stop, so the source does not keep holding the tick.
  EXPECT_EQ(manager->efxSource->clip, nullptr);
}

TEST_F(SoundManagerTest, VibratesOncePerCallOnlyWithVibrationOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "vibration on" : "vibration off");
    GameManager::SetVibration(on);
    // The count keeps growing over both rounds, so each round compares only its own difference: 3
    // with vibration on and 0 with it off.
    int before = platform->vibrations;
    for (int i = 0; i < 3; ++i)
      manager->playVibrate();
    EXPECT_EQ(platform->vibrations - before, on ? 3 : 0);
  }
}

TEST_F(SoundManagerTest, ASecondManagerGoesAtTheEndOfItsFirstFrameAndNeverTakesOver) {
  ASSERT_EQ(SoundManager::instance.Get(), manager);
  Ref<SoundManager> copy;
  int built = 0;
  engine.RegisterScene("Home", [&](Scene&) {
    ++built;
    // The reference outlives the builder and lets the test see when the copy is destroyed, without
    // keeping a plain pointer to it.
    copy = MakeSoundManager(click, tick);
  });
  engine.LoadScene("Home");
  engine.Tick();  // the scene, with its copy, is built at the end of this frame
  ASSERT_EQ(built, 1);
  // The copy exists at this point but has not yet lived through a frame, so the instance must
  // already be protected from it.
  EXPECT_EQ(SoundManager::instance.Get(), manager);

  engine.Tick();
  EXPECT_FALSE(copy);
  EXPECT_EQ(SoundManager::instance.Get(), manager);
  // Exactly one manager is left after the scene change, and the line above shows it is the
  // original, so it also survived the load.
  EXPECT_EQ(engine.FindObjectsOfType<SoundManager>().size(), 1u);

  SoundManager::instance->PlaybtnSfx();
  EXPECT_EQ(audio.PlayCount("click"), 1);
}

}  // namespace
