#include "platform/audio/SdlMixerBackend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/Log.h"

namespace {

using platform::SdlMixerBackend;

// Sets SDL_AUDIODRIVER while it lives and puts the old value back.
class DriverEnv {
 public:
  explicit DriverEnv(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old, _had = true;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverEnv() {
    if (_had)
      setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string _old;
  bool _had = false;
};

class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = SdlMixerBackend::Open();
    ASSERT_NE(backend, nullptr);
  }

  DriverEnv driver{"dummy"};  // no sound card needed
  std::unique_ptr<SdlMixerBackend> backend;
  const engine::AudioClip wood{"wood_hit", 0.3f};
  const engine::AudioClip button{"button", 0.12f};
};

TEST_F(SdlMixerBackendTest, StartVolumeMuteStop) {
  int id = backend->StartVoice(wood, 0.5f, true, false);
  ASSERT_GT(id, 0);
  int ch = backend->ChannelOf(id);
  ASSERT_GE(ch, 0);
  EXPECT_NE(Mix_Playing(ch), 0);
  EXPECT_EQ(Mix_Volume(ch, -1), 64);

  backend->SetVoiceVolume(id, 0.25f);
  EXPECT_EQ(Mix_Volume(ch, -1), 32);
  backend->SetVoiceMuted(id, true);
  EXPECT_EQ(Mix_Volume(ch, -1), 0);
  EXPECT_NE(Mix_Playing(ch), 0) << "a muted voice keeps playing";
  backend->SetVoiceVolume(id, 1.0f);
  EXPECT_EQ(Mix_Volume(ch, -1), 0) << "still muted";
  backend->SetVoiceMuted(id, false);
  EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);

  backend->StopVoice(id);
  EXPECT_EQ(Mix_Playing(ch), 0);
  EXPECT_EQ(backend->ChannelOf(id), -1);
}

TEST_F(SdlMixerBackendTest, StartingMutedPlaysSilently) {
  int id = backend->StartVoice(wood, 0.8f, true, true);
  int ch = backend->ChannelOf(id);
  ASSERT_GE(ch, 0);
  EXPECT_EQ(Mix_Volume(ch, -1), 0);
  backend->SetVoiceMuted(id, false);
  EXPECT_EQ(Mix_Volume(ch, -1), 102);
}

// A stopped voice's channel goes to the next voice; the old id must not reach it.
TEST_F(SdlMixerBackendTest, IdsAreDistinctAndOldIdsTouchNothing) {
  int a = backend->StartVoice(wood, 1.0f, true, false);
  int b = backend->StartVoice(wood, 1.0f, true, false);
  EXPECT_NE(a, b);
  EXPECT_NE(backend->ChannelOf(a), backend->ChannelOf(b));
  int channelOfA = backend->ChannelOf(a);
  backend->StopVoice(a);
  int c = backend->StartVoice(wood, 1.0f, true, false);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  ASSERT_EQ(backend->ChannelOf(c), channelOfA) << "the freed channel is reused";

  backend->SetVoiceVolume(a, 0.0f);
  backend->SetVoiceMuted(a, true);
  backend->StopVoice(a);
  EXPECT_EQ(Mix_Volume(channelOfA, -1), MIX_MAX_VOLUME);
  EXPECT_NE(Mix_Playing(channelOfA), 0);
  EXPECT_EQ(backend->ChannelOf(c), channelOfA);
}

TEST_F(SdlMixerBackendTest, ClipsAreMadeOncePerName) {
  backend->StartVoice(button, 1.0f, false, false);
  backend->StartVoice(button, 1.0f, false, false);
  EXPECT_EQ(backend->CachedClipCount(), 1u);
  EXPECT_TRUE(backend->Preload({"music", 16.0f}));
  EXPECT_EQ(backend->CachedClipCount(), 2u);
}

TEST_F(SdlMixerBackendTest, WhenEveryChannelIsBusyANewVoiceGetsNoId) {
  for (int i = 0; i < SdlMixerBackend::kChannels; ++i)
    ASSERT_GT(backend->StartVoice(wood, 1.0f, true, false), 0);
  engine::LogCapture log;
  EXPECT_EQ(backend->StartVoice(wood, 1.0f, true, false), 0);
  EXPECT_EQ(backend->StartVoice(wood, 1.0f, true, false), 0);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
}

// The dummy driver consumes samples in real time, so a one-shot ends by itself and a loop does not.
TEST_F(SdlMixerBackendTest, OneShotEndsLoopKeepsPlaying) {
  int once = backend->StartVoice(button, 1.0f, false, false);
  int loop = backend->StartVoice(button, 1.0f, true, false);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (backend->ChannelOf(once) >= 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(backend->ChannelOf(once), -1);
  EXPECT_GE(backend->ChannelOf(loop), 0);
}

TEST_F(SdlMixerBackendTest, OnlyOneDeviceAtATime) {
  engine::LogCapture log;
  EXPECT_EQ(SdlMixerBackend::Open(), nullptr);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
  // The open one still works.
  EXPECT_GT(backend->StartVoice(button, 1.0f, false, false), 0);
}

TEST(SdlAudioFactory, AMissingDeviceGivesNullAndALine) {
  DriverEnv driver{"no_such_driver"};
  engine::LogCapture log;
  EXPECT_EQ(platform::CreateSdlAudioBackend(), nullptr);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("without sound"));
}

TEST(SdlAudioFactory, OpensAgainAfterClosing) {
  DriverEnv driver{"dummy"};
  for (int i = 0; i < 2; ++i) {
    auto backend = platform::CreateSdlAudioBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_GT(backend->StartVoice({"tick", 1.0f}, 1.0f, true, false), 0);
  }
}

}  // namespace
