// The sound device: plays the synthesised clips through SDL_mixer. Each voice is one mixer
// channel; a muted voice keeps playing at volume 0. Main thread only, one open at a time.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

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

  // Makes the clip's samples now (else its first play does). False when it cannot be loaded.
  bool Preload(const engine::AudioClip& clip);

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

  Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
  int FreeChannel() const;
  void ApplyVolume(int channel) const;

  std::unordered_map<std::string, ChunkPtr> _chunks;  // by clip name; null when it failed
  std::vector<Channel> _channels;
  int _lastId = 0;
  bool _warnedFull = false;
};

// The backend for the app: the SDL mixer, or nullptr (and a logged line) when there is no sound
// device, so the engine keeps its silent backend.
std::unique_ptr<engine::AudioBackend> CreateSdlAudioBackend();

}  // namespace platform
