#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>

#include "engine/Log.h"
#include "platform/audio/Synth.h"

namespace platform {

namespace {

// One device for the whole process: SDL_mixer has a single global mixer.
bool g_open = false;

constexpr int kDeviceFrames = 1024;  // about 23 ms at 44.1 kHz

float Clamp01(float v) {
  return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // NaN gives 0
}

}  // namespace

void SdlMixerBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
  if (g_open) {
    engine::Log::Error("Audio: the sound device is already open");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                         "); the game plays without sound");
    return nullptr;
  }
  if (Mix_OpenAudio(audio::kSampleRate, MIX_DEFAULT_FORMAT, 2, kDeviceFrames) != 0) {
    engine::Log::Warning(std::string("Audio: cannot open the sound device (") + Mix_GetError() +
                         "); the game plays without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  g_open = true;
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  const char* driver = SDL_GetCurrentAudioDriver();
  engine::Log::Info("Audio: " + std::string(driver ? driver : "?") + " device, " +
                    std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels, " +
                    std::to_string(backend->_channels.size()) + " voices");
  return backend;
}

SdlMixerBackend::SdlMixerBackend() {
  int allocated = Mix_AllocateChannels(kChannels);
  _channels.resize(static_cast<size_t>(allocated > 0 ? allocated : 0));
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  _chunks.clear();  // before the device closes
  Mix_AllocateChannels(0);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const engine::AudioClip& clip) {
  auto it = _chunks.find(clip.name);
  if (it != _chunks.end()) return it->second.get();
  audio::PcmBuffer pcm = audio::SynthesizeClip(clip.name, clip.length);
  std::vector<uint8_t> wav = audio::EncodeWav(pcm);
  ChunkPtr chunk;
  if (SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())))
    chunk.reset(Mix_LoadWAV_RW(rw, 1));  // converts to the device format and copies
  if (!chunk)
    engine::Log::Error("Audio: cannot load the clip \"" + clip.name + "\" (" + Mix_GetError() +
                       ")");
  Mix_Chunk* raw = chunk.get();
  _chunks.emplace(clip.name, std::move(chunk));
  return raw;
}

bool SdlMixerBackend::Preload(const engine::AudioClip& clip) {
  return ChunkFor(clip) != nullptr;
}

int SdlMixerBackend::FreeChannel() const {
  for (size_t i = 0; i < _channels.size(); ++i)
    if (Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
  return -1;
}

int SdlMixerBackend::ChannelOf(int voice) const {
  if (voice <= 0) return -1;
  for (size_t i = 0; i < _channels.size(); ++i)
    if (_channels[i].voice == voice)
      return Mix_Playing(static_cast<int>(i)) != 0 ? static_cast<int>(i) : -1;
  return -1;
}

void SdlMixerBackend::ApplyVolume(int channel) const {
  const Channel& c = _channels[static_cast<size_t>(channel)];
  int volume = c.muted ? 0 : static_cast<int>(c.volume * MIX_MAX_VOLUME + 0.5f);
  Mix_Volume(channel, volume);
}

int SdlMixerBackend::StartVoice(const engine::AudioClip& clip, float volume, bool loop,
                                bool muted) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  int channel = FreeChannel();
  if (channel < 0) {
    if (!_warnedFull)
      engine::Log::Warning("Audio: all " + std::to_string(_channels.size()) +
                           " voices are busy; \"" + clip.name + "\" does not play");
    _warnedFull = true;
    return 0;
  }
  _warnedFull = false;
  if (_lastId == INT_MAX) _lastId = 0;
  const int id = ++_lastId;
  _channels[static_cast<size_t>(channel)] = {id, Clamp01(volume), muted};
  ApplyVolume(channel);  // before it starts, so no sample plays at the old level
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    engine::Log::Error("Audio: cannot play \"" + clip.name + "\" (" + Mix_GetError() + ")");
    _channels[static_cast<size_t>(channel)].voice = 0;
    return 0;
  }
  return id;
}

void SdlMixerBackend::StopVoice(int voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  _channels[static_cast<size_t>(channel)].voice = 0;
}

void SdlMixerBackend::SetVoiceVolume(int voice, float volume) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  _channels[static_cast<size_t>(channel)].volume = Clamp01(volume);
  ApplyVolume(channel);
}

void SdlMixerBackend::SetVoiceMuted(int voice, bool muted) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  _channels[static_cast<size_t>(channel)].muted = muted;
  ApplyVolume(channel);
}

std::unique_ptr<engine::AudioBackend> CreateSdlAudioBackend() {
  return SdlMixerBackend::Open();
}

}  // namespace platform
