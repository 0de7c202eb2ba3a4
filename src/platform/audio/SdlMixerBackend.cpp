/*
 * Loads clips as mixer chunks, cached by name, and plays them on mixer channels under ids from a
 * counter. A play request goes from StartVoice to ChunkFor, which finds or makes the chunk, and on
 * to Play, which takes an idle channel. A loop whose clip is still with the worker is parked in
 * _waiting under its id until TakeFinishedClips starts it, so calls that change a voice look in
 * both _waiting and _channels. The device's thread enters only through LimitMixed, which uses the
 * limiter and the format fields that Open sets before installing it.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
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
    // Balances the SDL_InitSubSystem above, since no backend exists yet whose destructor would do
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // From here on the destructor does the shutdown, including clearing this flag.
  g_open = true;
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may run at another rate, format or channel count than was asked for, so the limiter
  // and AddChunk go by what it reports.
  Mix_QuerySpec(&frequency, &format, &channels);
  backend->_deviceRate = frequency;
  backend->_deviceFormat = format;
  backend->_deviceChannels = channels;
  if (format == AUDIO_S16SYS || format == AUDIO_F32SYS) {
    backend->_floatSamples = format == AUDIO_F32SYS;
    backend->_limiter = std::make_unique<audio::Limiter>(frequency, channels);
    // The callback can run as soon as it is set, so the limiter and the fields it reads come
    // first. It holds a raw pointer, which stays good because the backend is neither copied nor
    // moved and its destructor removes the callback.
    Mix_SetPostMix(&SdlMixerBackend::LimitMixed, backend.get());
  } else {
    engine::Log::Warning("Audio: the device's sample format " + std::to_string(format) +
                         " has no limiter; loud overlaps may clip");
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  engine::Log::Info("Audio: " + std::string(driver ? driver : "?") + " device, " +
                    std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels, " +
                    std::to_string(backend->_channels.size()) + " voices");
  return backend;
}

SdlMixerBackend::SdlMixerBackend() {
  // The table gets one entry per channel the mixer really granted, so an index means the same
  // channel in both. With none granted, Play finds every voice busy.
  int allocated = Mix_AllocateChannels(kChannels);
  _channels.resize(static_cast<size_t>(allocated > 0 ? allocated : 0));
}

SdlMixerBackend::~SdlMixerBackend() {
  _maker.reset();                    // waits for the clip the worker is making
  Mix_SetPostMix(nullptr, nullptr);  // returns once the device's thread has left the limiter
  // Stops all playback before the chunks and the sample bytes they point into are released.
  Mix_HaltChannel(-1);
  _chunks.clear();  // before the device closes
  Mix_AllocateChannels(0);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

void SdlMixerBackend::LimitMixed(void* backend, uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlMixerBackend*>(backend);
  // Bytes per frame across all channels: 16-bit stereo gives 2 * 2 = 4, so a block of 4096 bytes
  // holds 1024 frames.
  const size_t frame =
      static_cast<size_t>(self->_deviceChannels) * (self->_floatSamples ? sizeof(float) : 2);
  const size_t frames = static_cast<size_t>(std::max(bytes, 0)) / frame;
  if (self->_floatSamples)
    self->_limiter->Process(reinterpret_cast<float*>(stream), frames);
  else
    self->_limiter->Process(reinterpret_cast<int16_t*>(stream), frames);
}

namespace {

// Built byte by byte, so neither the machine's byte order nor the alignment of p matters: 44 AC 00
// 00 (hex) gives 0xAC44 = 44100.
uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint32_t Le16(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8;
}

// The samples of a WAV image in the synthesiser's own layout (a 44-byte header, then 16-bit
// little-endian PCM) when they are already in the device's format, so the mixer can play them where
// they are; 0 bytes otherwise.
size_t DeviceReadyBytes(const std::vector<uint8_t>& wav, int rate, Uint16 format, int channels) {
  constexpr size_t kHeader = 44;
  // The size test also keeps every fixed offset read below, up to byte 43, inside the vector.
  if (wav.size() <= kHeader || format != AUDIO_S16LSB) return 0;
  const uint8_t* w = wav.data();
  // A format block of exactly 16 bytes is what puts "data" at offset 36. A WAV with extra blocks
  // or another layout fails here and takes the converting path in AddChunk.
  if (std::memcmp(w, "RIFF", 4) != 0 || std::memcmp(w + 8, "WAVEfmt ", 8) != 0 ||
      std::memcmp(w + 36, "data", 4) != 0 || Le32(w + 16) != 16 || Le16(w + 20) != 1 ||
      Le16(w + 22) != static_cast<uint32_t>(channels) ||
      Le32(w + 24) != static_cast<uint32_t>(rate) || Le16(w + 34) != 16)
    return 0;
  const size_t bytes = Le32(w + 40);
  const size_t frame = static_cast<size_t>(channels) * 2;
  // The length in the header must fit in what follows it and hold whole frames: in stereo 8 bytes
  // pass as two frames, 6 do not.
  return bytes > 0 && bytes <= wav.size() - kHeader && bytes % frame == 0 ? bytes : 0;
}

}  // namespace

void SdlMixerBackend::AddChunk(const std::string& name, std::vector<uint8_t> wav) {
  _chunks.erase(name);  // before the samples it may play from
  _samples.erase(name);
  ChunkPtr chunk;
  if (const size_t bytes = DeviceReadyBytes(wav, _deviceRate, _deviceFormat, _deviceChannels)) {
    // Already in the device's format (the music): the mixer plays these bytes, no copy.
    std::vector<uint8_t>& kept = _samples[name] = std::move(wav);
    // The chunk only points into `kept`. Moving the vector kept its buffer, and map elements stay
    // put when the map grows, so the pointer holds until the entry is erased.
    chunk.reset(Mix_QuickLoad_RAW(kept.data() + 44, static_cast<Uint32>(bytes)));
    if (!chunk) _samples.erase(name);
  } else if (SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()))) {
    chunk.reset(Mix_LoadWAV_RW(rw, 1));  // converts to the device format and copies
  }
  if (!chunk)
    engine::Log::Error("Audio: cannot load the clip \"" + name + "\" (" + Mix_GetError() + ")");
  // A failure is stored too, as null, so IsReady turns true and the clip is not tried again on
  // each play.
  _chunks.insert_or_assign(name, std::move(chunk));
}

bool SdlMixerBackend::InBackground(const std::string& name) const {
  return _maker && _maker->Has(name);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const engine::AudioClip& clip) {
  auto it = _chunks.find(clip.name);
  if (it != _chunks.end()) return it->second.get();
  if (InBackground(clip.name)) {
    TakeFinishedClips();
    it = _chunks.find(clip.name);
    return it != _chunks.end() ? it->second.get() : nullptr;
  }
  // Neither cached nor with the worker: synthesised here, while the caller waits.
  AddChunk(clip.name, ClipMaker::SynthesizeWav(clip));
  return _chunks[clip.name].get();
}

bool SdlMixerBackend::Preload(const engine::AudioClip& clip) {
  // This waits for the worker's whole list, not just this clip, hence the check that the clip
  // isn't already cached.
  if (!IsReady(clip.name) && InBackground(clip.name)) WaitForBackgroundClips();
  return ChunkFor(clip) != nullptr;
}

void SdlMixerBackend::MakeInBackground(std::vector<engine::AudioClip> clips,
                                       ClipMaker::MakeFn make) {
  // _maker stays set after the worker has finished, so a second call is refused even then.
  if (_maker) {
    engine::Log::Error("Audio: the clips are already being made in the background");
    return;
  }
  // A clip already made keeps its chunk; the worker need not make it again.
  std::erase_if(clips, [&](const engine::AudioClip& c) { return IsReady(c.name); });
  _maker = std::make_unique<ClipMaker>(std::move(clips), std::move(make));
}

void SdlMixerBackend::TakeFinishedClips() {
  if (!_maker) return;
  for (ClipMaker::Made& made : _maker->TakeMade()) {
    // The first chunk made for a name stays, because AddChunk would free one that voices may be
    // playing.
    if (IsReady(made.name)) continue;
    AddChunk(made.name, std::move(made.wav));
    Mix_Chunk* chunk = _chunks[made.name].get();
    // The loops that waited for this clip start now, in the order they were asked for.
    std::vector<Waiting> starting;
    std::erase_if(_waiting, [&](Waiting& w) {
      if (w.clip != made.name) return false;
      starting.push_back(std::move(w));
      return true;
    });
    // When the clip failed to load, its loops have already left _waiting and are dropped.
    if (!chunk) continue;
    // Each loop plays under the id its caller already holds, with the latest volume and mute.
    for (const Waiting& w : starting)
      Play(chunk, w.clip, w.voice, w.volume, true, w.muted);
  }
}

void SdlMixerBackend::WaitForBackgroundClips() {
  if (!_maker) return;
  _maker->WaitUntilDone();
  TakeFinishedClips();
}

int SdlMixerBackend::NextId() {
  // Restarts at 1 rather than overflowing. Ids stay positive because 0 means no voice.
  if (_lastId == INT_MAX) _lastId = 0;
  return ++_lastId;
}

SdlMixerBackend::Waiting* SdlMixerBackend::WaitingVoice(int voice) {
  // The pointer returned below is good only until _waiting next changes.
  if (voice <= 0) return nullptr;
  for (Waiting& w : _waiting)
    if (w.voice == voice) return &w;
  return nullptr;
}

int SdlMixerBackend::FreeChannel() const {
  for (size_t i = 0; i < _channels.size(); ++i)
    if (Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
  return -1;
}

int SdlMixerBackend::ChannelOf(int voice) const {
  // Entries that hold no voice carry 0, so without this test an id of 0 would match one of them.
  if (voice <= 0) return -1;
  // An entry keeps its id after a one-shot runs out, so the mixer is asked whether the channel is
  // still playing.
  for (size_t i = 0; i < _channels.size(); ++i)
    if (_channels[i].voice == voice)
      return Mix_Playing(static_cast<int>(i)) != 0 ? static_cast<int>(i) : -1;
  return -1;
}

void SdlMixerBackend::ApplyVolume(int channel) const {
  const Channel& c = _channels[static_cast<size_t>(channel)];
  // Rounds to the nearest of the mixer's 0 to 128 steps: 0.7 gives 89.6 + 0.5, cut to 90. Muting
  // leaves c.volume alone, so unmuting restores it. The volume must already be clamped, since
  // Mix_Volume takes a negative value as a query.
  int volume = c.muted ? 0 : static_cast<int>(c.volume * MIX_MAX_VOLUME + 0.5f);
  Mix_Volume(channel, volume);
}

bool SdlMixerBackend::Play(Mix_Chunk* chunk, const std::string& name, int voice, float volume,
                           bool loop, bool muted) {
  int channel = FreeChannel();
  if (channel < 0) {
    // Warns once per busy spell; the next play that finds a channel rearms it.
    if (!_warnedFull)
      engine::Log::Warning("Audio: all " + std::to_string(_channels.size()) +
                           " voices are busy; \"" + name + "\" does not play");
    _warnedFull = true;
    return false;
  }
  _warnedFull = false;
  _channels[static_cast<size_t>(channel)] = {voice, Clamp01(volume), muted};
  ApplyVolume(channel);  // before it starts, so no sample plays at the old level
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    engine::Log::Error("Audio: cannot play \"" + name + "\" (" + Mix_GetError() + ")");
    // Clears the id so this entry no longer stands for a voice that never started.
    _channels[static_cast<size_t>(channel)].voice = 0;
    return false;
  }
  return true;
}

int SdlMixerBackend::StartVoice(const engine::AudioClip& clip, float volume, bool loop,
                                bool muted) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) {
    // Not made yet: a loop starts once it is (a one-shot heard late would be out of step).
    if (!loop || IsReady(clip.name)) return 0;
    const int id = NextId();
    _waiting.push_back({id, clip.name, Clamp01(volume), muted});
    return id;
  }
  const int id = NextId();
  return Play(chunk, clip.name, id, volume, loop, muted) ? id : 0;
}

void SdlMixerBackend::StopVoice(int voice) {
  // A loop still waiting is forgotten here, or it would start once its clip arrives.
  std::erase_if(_waiting, [&](const Waiting& w) { return w.voice == voice; });
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  _channels[static_cast<size_t>(channel)].voice = 0;
}

void SdlMixerBackend::SetVoiceVolume(int voice, float volume) {
  // For a waiting loop this sets the level it will start at, and ChannelOf then finds no channel
  // for it.
  if (Waiting* w = WaitingVoice(voice)) w->volume = Clamp01(volume);
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  _channels[static_cast<size_t>(channel)].volume = Clamp01(volume);
  ApplyVolume(channel);
}

void SdlMixerBackend::SetVoiceMuted(int voice, bool muted) {
  if (Waiting* w = WaitingVoice(voice)) w->muted = muted;
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  _channels[static_cast<size_t>(channel)].muted = muted;
  ApplyVolume(channel);
}

void SdlMixerBackend::SetPaused(bool paused) {
  if (paused) {
    // Paused channels still count as playing for Mix_Playing, so voices keep their channels and
    // ids through a pause.
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

std::unique_ptr<engine::AudioBackend> CreateSdlAudioBackend() {
  return SdlMixerBackend::Open();
}

}  // namespace platform
