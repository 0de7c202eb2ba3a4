#include "platform/audio/SdlMixerBackend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/audio/ClipMaker.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/Synth.h"

namespace {

using platform::SdlMixerBackend;

// Sets an environment variable (SDL_AUDIODRIVER unless told) while it lives and puts the old
// value back.
class DriverEnv {
 public:
  explicit DriverEnv(const char* driver, const char* name = "SDL_AUDIODRIVER") : _name(name) {
    if (const char* old = std::getenv(name)) _old = old, _had = true;
    setenv(name, driver, 1);
  }
  ~DriverEnv() {
    if (_had)
      setenv(_name.c_str(), _old.c_str(), 1);
    else
      unsetenv(_name.c_str());
  }

 private:
  std::string _name;
  std::string _old;
  bool _had = false;
};

class SdlMixerBackendTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use backend without a
  // null check.
  void SetUp() override {
    backend = SdlMixerBackend::Open();
    ASSERT_NE(backend, nullptr);
  }

  // Must stay declared before backend: members are destroyed in reverse order, so the device
  // closes before the old driver name comes back.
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
  // A volume of -1 asks SDL_mixer for the channel's volume without changing it. Its scale ends at
  // 128, so 0.5 reads as 64 and 0.25 below as 32.
  EXPECT_EQ(Mix_Volume(ch, -1), 64);

  backend->SetVoiceVolume(id, 0.25f);
  EXPECT_EQ(Mix_Volume(ch, -1), 32);
  backend->SetVoiceMuted(id, true);
  EXPECT_EQ(Mix_Volume(ch, -1), 0);
  EXPECT_NE(Mix_Playing(ch), 0) << "a muted voice keeps playing";
  // Set while muted, this must be remembered and not heard: the channel stays at 0 and goes to
  // 128, not back to 32, once unmuted.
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
  // 0.8 of 128 is 102.4, which the integer volume holds as 102.
  EXPECT_EQ(Mix_Volume(ch, -1), 102);
}

// A stopped voice's channel goes to the next voice; the old id must not reach it.
TEST_F(SdlMixerBackendTest, IdsAreDistinctAndOldIdsTouchNothing) {
  // These voices loop so that none ends by itself and frees its channel in the middle of the test.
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

  // All three calls use the stale id. If one got through to the channel, voice c would fall silent
  // or stop, which the checks below would show.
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
  EXPECT_TRUE(backend->Preload({"music_run", 16.0f}));
  EXPECT_EQ(backend->CachedClipCount(), 2u);
}

TEST_F(SdlMixerBackendTest, WhenEveryChannelIsBusyANewVoiceGetsNoId) {
  for (int i = 0; i < SdlMixerBackend::kChannels; ++i)
    ASSERT_GT(backend->StartVoice(wood, 1.0f, true, false), 0);
  // The capture starts after the channels are filled, so the one warning belongs to the two
  // refused starts: the second refusal adds no line.
  engine::LogCapture log;
  EXPECT_EQ(backend->StartVoice(wood, 1.0f, true, false), 0);
  EXPECT_EQ(backend->StartVoice(wood, 1.0f, true, false), 0);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
}

// The dummy driver consumes samples in real time, so a one-shot ends by itself and a loop does not.
TEST_F(SdlMixerBackendTest, OneShotEndsLoopKeepsPlaying) {
  int once = backend->StartVoice(button, 1.0f, false, false);
  int loop = backend->StartVoice(button, 1.0f, true, false);
  // The clip lasts 0.12 s; the 5 s limit only keeps a voice that never ends from hanging the test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (backend->ChannelOf(once) >= 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(backend->ChannelOf(once), -1);
  EXPECT_GE(backend->ChannelOf(loop), 0);
}

TEST_F(SdlMixerBackendTest, OnlyOneDeviceAtATime) {
  engine::LogCapture log;
  // The fixture already holds the device, so this second Open must fail with null and one error
  // line.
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
    // The backend is destroyed at the end of each pass with its loop still playing, so the second
    // pass succeeds only if the first gave the device back.
    auto backend = platform::CreateSdlAudioBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_GT(backend->StartVoice({"tick", 1.0f}, 1.0f, true, false), 0);
  }
}

// Holds the worker inside its first clip until the test opens it; records which threads made
// clips.
class Gate {
 public:
  // The returned function keeps a pointer to this gate, so the gate must outlive the worker's last
  // call to it.
  platform::ClipMaker::MakeFn Maker() {
    return [this](const engine::AudioClip& clip) {
      std::unique_lock lock(_mutex);
      // Noted before the wait, so a clip counts as soon as its making begins.
      threads.push_back(std::this_thread::get_id());
      // The wait releases the mutex, which lets Open take it. Since _open stays true, an Open that
      // comes first is not missed and later clips pass straight through.
      _changed.wait(lock, [this] { return _open; });
      return platform::ClipMaker::SynthesizeWav(clip);
    };
  }
  void Open() {
    std::lock_guard lock(_mutex);
    _open = true;
    _changed.notify_all();
  }
  // Returns a copy made under the lock, as the worker may still be adding to the list.
  std::vector<std::thread::id> Threads() {
    std::lock_guard lock(_mutex);
    return threads;
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _open = false;
  std::vector<std::thread::id> threads;
};

TEST_F(SdlMixerBackendTest, BackgroundClipsPlayOnceTheWorkerHasMadeThem) {
  backend->MakeInBackground({wood, {"music_run", 16.0f}});
  backend->WaitForBackgroundClips();
  EXPECT_TRUE(backend->IsReady("wood_hit"));
  EXPECT_TRUE(backend->IsReady("music_run"));
  EXPECT_EQ(backend->CachedClipCount(), 2u);
  int id = backend->StartVoice(wood, 1.0f, false, false);
  ASSERT_GT(id, 0);
  EXPECT_GE(backend->ChannelOf(id), 0);
}

// Before its clip is made a one-shot plays nothing and a loop waits, keeping what was set
// meanwhile; nothing waits for the worker, which makes the clips on a thread of its own.
TEST_F(SdlMixerBackendTest, PlayingBeforeTheClipIsMadeNeverWaits) {
  Gate gate;
  backend->MakeInBackground({wood, button}, gate.Maker());
  EXPECT_EQ(backend->StartVoice(wood, 1.0f, false, false), 0) << "a late one-shot is dropped";
  int loop = backend->StartVoice(wood, 1.0f, true, false);
  int stopped = backend->StartVoice(wood, 1.0f, true, false);
  // Starts muted and is unmuted while it waits, so the full volume checked at the end shows that
  // the later setting won.
  int other = backend->StartVoice(button, 1.0f, true, true);
  ASSERT_GT(loop, 0);
  ASSERT_GT(stopped, 0);
  ASSERT_GT(other, 0);
  EXPECT_EQ(std::set<int>({loop, stopped, other}).size(), 3u);
  EXPECT_EQ(backend->ChannelOf(loop), -1);
  backend->SetVoiceVolume(loop, 0.25f);
  backend->SetVoiceMuted(other, false);
  backend->StopVoice(stopped);
  // The gate still holds the worker in its first clip, so there is nothing to take in and the
  // cache stays empty.
  backend->TakeFinishedClips();
  EXPECT_FALSE(backend->IsReady("wood_hit"));
  EXPECT_EQ(backend->CachedClipCount(), 0u);

  gate.Open();
  // Waiting before the gate is opened would never return, because the worker could not finish its
  // first clip.
  backend->WaitForBackgroundClips();
  int ch = backend->ChannelOf(loop);
  ASSERT_GE(ch, 0) << "the waiting loop started once its clip was made";
  EXPECT_NE(Mix_Playing(ch), 0);
  EXPECT_EQ(Mix_Volume(ch, -1), 32);
  EXPECT_EQ(backend->ChannelOf(stopped), -1) << "a loop stopped while waiting never starts";
  ASSERT_GE(backend->ChannelOf(other), 0);
  EXPECT_EQ(Mix_Volume(backend->ChannelOf(other), -1), MIX_MAX_VOLUME);
  // Channel -1 asks for the number of playing channels: loop and other make 2, and a third would
  // mean the stopped loop had started. The one-shot below comes after this count so as not to add
  // to it.
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_GT(backend->StartVoice(wood, 1.0f, false, false), 0);

  std::vector<std::thread::id> makers = gate.Threads();
  EXPECT_EQ(makers.size(), 2u) << "each clip is made once";
  for (std::thread::id t : makers)
    EXPECT_NE(t, std::this_thread::get_id());
}

// Closing the device while the worker is still making the music waits for it and frees all.
TEST(SdlAudioBackground, ClosingWhileTheWorkerRunsIsClean) {
  DriverEnv driver{"dummy"};
  for (int i = 0; i < 2; ++i) {
    auto backend = SdlMixerBackend::Open();
    ASSERT_NE(backend, nullptr);
    backend->MakeInBackground({{"music_run", 16.0f}, {"wood_hit", 0.3f}, {"tick", 1.0f}});
    EXPECT_GT(backend->StartVoice({"music_run", 16.0f}, 1.0f, true, false), 0);
    EXPECT_EQ(backend->StartVoice({"tick", 1.0f}, 1.0f, false, false), 0);
  }
}

// What the device is handed passes the limiter: SDL's disk driver writes the mixed output to a
// file, here while eight knocks start at once (about three times full scale when summed).
TEST(SdlAudioOutput, APileUpOfVoicesIsHeldUnderTheCeiling) {
  // Named per process: another build's suite may run this test at the same time.
  const std::string file =
      ::testing::TempDir() + "mixed_output_" + std::to_string(::getpid()) + ".raw";
  std::remove(file.c_str());
  constexpr size_t kBytes = 44100 * 4 * 6 / 10;  // 0.6 s of 16-bit stereo
  {
    DriverEnv driver{"disk"};
    DriverEnv out{file.c_str(), "SDL_DISKAUDIOFILE"};
    auto backend = SdlMixerBackend::Open();
    ASSERT_NE(backend, nullptr);
    const engine::AudioClip wood{"wood_hit", 0.3f};
    ASSERT_TRUE(backend->Preload(wood));
    for (int i = 0; i < 8; ++i)
      ASSERT_GT(backend->StartVoice(wood, 1.0f, false, false), 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code error;
    while (std::filesystem::file_size(file, error) < kBytes &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), kBytes);
  int peak = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                     (static_cast<uint8_t>(bytes[i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  EXPECT_LE(peak, std::lround(platform::audio::kLimiterCeiling * 32767.0));
  EXPECT_GT(peak, std::lround(platform::audio::kLimiterKnee * 32767.0)) << "the knocks were heard";
  std::remove(file.c_str());
}

// A stereo clip already in the device's format plays from its own bytes: what the device is handed
// is exactly its samples, from the first frame to the last (none of the file's header, nothing cut
// off).
TEST(SdlAudioOutput, AClipInTheDevicesFormatPlaysItsOwnSamplesExactly) {
  const std::string file =
      ::testing::TempDir() + "exact_output_" + std::to_string(::getpid()) + ".raw";
  std::remove(file.c_str());
  constexpr size_t kFrames = 4410;
  platform::audio::PcmBuffer pcm;
  pcm.channels = 2;
  for (size_t f = 0; f < kFrames; ++f) {
    pcm.samples.push_back(static_cast<int16_t>(1000 + 10 * (f % 7)));
    pcm.samples.push_back(static_cast<int16_t>(-1000 - 10 * (f % 5)));
  }
  const std::vector<uint8_t> wav = platform::audio::EncodeWav(pcm);
  constexpr size_t kBytes = 44100 * 4 * 4 / 10;  // 0.4 s of 16-bit stereo
  {
    DriverEnv driver{"disk"};
    DriverEnv out{file.c_str(), "SDL_DISKAUDIOFILE"};
    auto backend = SdlMixerBackend::Open();
    ASSERT_NE(backend, nullptr);
    backend->MakeInBackground({{"probe", 0.1f}}, [&](const engine::AudioClip&) { return wav; });
    backend->WaitForBackgroundClips();
    ASSERT_GT(backend->StartVoice({"probe", 0.1f}, 1.0f, false, false), 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code error;
    while (std::filesystem::file_size(file, error) < kBytes &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(file.c_str());
  ASSERT_GE(bytes.size(), kBytes);
  std::vector<int16_t> heard(bytes.size() / 2);
  for (size_t i = 0; i < heard.size(); ++i)
    heard[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                    (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  size_t first = 0;
  while (first < heard.size() && heard[first] == 0)
    ++first;
  ASSERT_EQ(first % 2, 0u) << "the left channel starts";
  ASSERT_LE(first + pcm.samples.size() + 2, heard.size());
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    ASSERT_EQ(heard[first + i], pcm.samples[i]) << "sample " << i;
  EXPECT_EQ(heard[first + pcm.samples.size()], 0) << "the clip ends with its samples";
}

}  // namespace

// Without threads the owner makes the clips itself: one per TakeMade, in order, on its own thread.
TEST(ClipMaker, OnTheCallerEachTakeMakesTheNextClip) {
  std::vector<std::thread::id> makers;
  platform::ClipMaker maker(
      {{"wood_hit", 0.1f}, {"button", 0.1f}, {"tick", 0.1f}},
      [&](const engine::AudioClip& clip) {
        makers.push_back(std::this_thread::get_id());
        return std::vector<uint8_t>(clip.name.begin(), clip.name.end());
      },
      platform::ClipMaking::OnCaller);
  EXPECT_TRUE(makers.empty()) << "nothing is made before the first take";
  for (const char* name : {"wood_hit", "button", "tick"}) {
    std::vector<platform::ClipMaker::Made> made = maker.TakeMade();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].name, name);
  }
  EXPECT_TRUE(maker.TakeMade().empty());
  maker.WaitUntilDone();
  ASSERT_EQ(makers.size(), 3u);
  for (std::thread::id id : makers)
    EXPECT_EQ(id, std::this_thread::get_id());
}

// Asked to make its clips in a page's worker where there is no page (any native build), a maker
// makes them on the caller instead, as it does with a maker function of its own.
TEST(ClipMaker, InAPageWithoutOneTheCallerMakesTheClips) {
  platform::ClipMaker bySynth({{"tick", 0.1f}}, {}, platform::ClipMaking::InPage);
  EXPECT_EQ(bySynth.where(), platform::ClipMaking::OnCaller);
  std::vector<platform::ClipMaker::Made> made = bySynth.TakeMade();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "tick");
  EXPECT_FALSE(made[0].wav.empty());
  EXPECT_EQ(platform::ClipMaker::DeliveredByPage(), 0);
}
