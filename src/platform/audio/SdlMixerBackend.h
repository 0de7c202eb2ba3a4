// The sound device: plays the synthesised clips through SDL_mixer. Each voice is one mixer
// channel; a muted voice keeps playing at volume 0. The mixed output passes a peak limiter
// (Limiter.h) on the device's thread before it is heard. Main thread only, one open at a time
// (the clips it is given to make in the background are synthesised on a worker thread of its
// own).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "platform/audio/ClipMaker.h"
#include "platform/audio/Limiter.h"

struct Mix_Chunk;

namespace platform {

class SdlMixerBackend final : public engine::AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the default sound device (SDL_AUDIODRIVER picks the driver). nullptr, with a logged
  // line, when it cannot open or another SdlMixerBackend is open.
  static std::unique_ptr<SdlMixerBackend> Open();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  int StartVoice(const engine::AudioClip& clip, float volume, bool loop, bool muted) override;
  void StopVoice(int voice) override;
  void SetVoiceVolume(int voice, float volume) override;
  void SetVoiceMuted(int voice, bool muted) override;
  // Pauses and resumes every channel (and the music stream, if one plays).
  void SetPaused(bool paused) override;

  // Makes the clip's samples now (else its first play does), waiting for the worker when it is
  // making this clip. False when it cannot be loaded.
  bool Preload(const engine::AudioClip& clip);

  // Makes `clips` on a worker thread, in this order, from now on; once per backend (a later call
  // is ignored). Until a clip is ready a one-shot of it plays nothing (StartVoice returns 0) and a
  // loop gets its id at once and starts when the clip is ready, with the volume and mute set in
  // between. An empty `make` synthesises (tests pass their own). Never waits.
  void MakeInBackground(std::vector<engine::AudioClip> clips, ClipMaker::MakeFn make = {});
  // Turns the clips the worker has finished into mixer chunks and starts the loops waiting for
  // them. Cheap when there is nothing new; call it once a frame (StartVoice calls it too).
  void TakeFinishedClips();
  // Blocks until the worker has made every clip, then takes them. For tests and tools.
  void WaitForBackgroundClips();
  // Whether the clip has been made into a mixer chunk (it may have failed to load).
  bool IsReady(std::string_view name) const { return _chunks.count(std::string(name)) != 0; }

  // The mixer channel a voice plays on; -1 once it has ended or been stopped, or when unknown.
  int ChannelOf(int voice) const;
  // How many clips have been made into mixer chunks.
  size_t CachedClipCount() const { return _chunks.size(); }

 private:
  SdlMixerBackend();

  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

  struct Channel {
    int voice = 0;  // the voice that last started here
    float volume = 1.0f;
    bool muted = false;
  };

  // A loop asked for before its clip was ready.
  struct Waiting {
    int voice = 0;
    std::string clip;
    float volume = 1.0f;
    bool muted = false;
  };

  // The chunk of the clip; nullptr when it failed to load or the worker has not made it yet.
  Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
  bool InBackground(const std::string& name) const;
  void AddChunk(const std::string& name, std::vector<uint8_t> wav);
  // Plays `chunk` as `voice` on a free channel; false (with a logged line) when it cannot.
  bool Play(Mix_Chunk* chunk, const std::string& name, int voice, float volume, bool loop,
            bool muted);
  int NextId();
  Waiting* WaitingVoice(int voice);
  int FreeChannel() const;
  void ApplyVolume(int channel) const;

  // Runs on the device's thread once the mixer has summed the channels.
  static void LimitMixed(void* backend, uint8_t* stream, int bytes);

  // The WAV images whose samples a chunk plays in place (in the device's format already); they
  // outlive the chunks, so they are declared first.
  std::unordered_map<std::string, std::vector<uint8_t>> _samples;
  std::unordered_map<std::string, ChunkPtr> _chunks;  // by clip name; null when it failed
  std::unique_ptr<ClipMaker> _maker;                  // null until MakeInBackground
  std::vector<Waiting> _waiting;
  std::vector<Channel> _channels;
  int _lastId = 0;
  bool _warnedFull = false;
  // Set when the device opens, read by LimitMixed only.
  std::unique_ptr<audio::Limiter> _limiter;
  bool _floatSamples = false;
  int _deviceChannels = 2;
  int _deviceRate = 0;
  uint16_t _deviceFormat = 0;
};

// The backend for the app: the SDL mixer, or nullptr (and a logged line) when there is no sound
// device, so the engine keeps its silent backend.
std::unique_ptr<engine::AudioBackend> CreateSdlAudioBackend();

}  // namespace platform
