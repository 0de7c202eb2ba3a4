/*
 * Tracks what each source is sounding by clock arithmetic and passes starts, stops and level
 * changes to the installed backend. Play and PlayOneShot both end in the source's StartVoice,
 * which gets an id from the backend and records when the clip should end. The backend never
 * reports an ending, so ForgetEnded drops records by comparing that time with the unscaled clock.
 * Volume and mute changes then walk the records that remain. The installed backend and the two
 * sound holds are shared by all sources.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ports/Installed.h"
#include "engine/ports/Platform.h"

namespace engine {

namespace {

// The engine clock adds float steps; this keeps a 0.5 s clip at exactly 30 frames.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

// ---------------------------------------------------------------- backends

AudioBackend& AudioBackend::Current() {
  return Installed<AudioBackend>::GetOr<SilentAudioBackend>();
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
  Installed<AudioBackend>::Set(std::move(backend));
}

namespace {
bool holds[2] = {false, false};
}  // namespace

void HoldSound(SoundHold who, bool held) {
  // The enumerator's value picks the slot: Window 0, Game 1. If both hold and Window lets go,
  // false || true still leaves the backend paused.
  holds[static_cast<int>(who)] = held;
  // Told every time, not only on a change: a backend installed since has not heard the holds.
  AudioBackend::Current().SetPaused(holds[0] || holds[1]);
}

bool SoundHeld(SoundHold who) {
  return holds[static_cast<int>(who)];
}

int RecordingAudioBackend::StartVoice(const AudioClip& clip, float volume, bool loop, bool muted) {
  // Ids count from 1 because 0 means that no voice started. Voices are only appended here, so id n
  // stays at index n - 1, which Find relies on.
  int id = static_cast<int>(voices.size()) + 1;
  voices.push_back({id, clip.name, volume, loop, muted, false});
  calls.push_back({CallKind::Start, id});
  return id;
}

void RecordingAudioBackend::StopVoice(int voice) {
  // Logged before the lookup, so a call with an unknown id still appears in the list although no
  // voice changes.
  calls.push_back({CallKind::Stop, voice});
  if (Voice* v = Mutable(voice)) v->stopped = true;
}

void RecordingAudioBackend::SetVoiceVolume(int voice, float volume) {
  calls.push_back({CallKind::SetVolume, voice});
  if (Voice* v = Mutable(voice)) v->volume = volume;
}

void RecordingAudioBackend::SetVoiceMuted(int voice, bool muted) {
  calls.push_back({CallKind::SetMuted, voice});
  if (Voice* v = Mutable(voice)) v->muted = muted;
}

RecordingAudioBackend& RecordingAudioBackend::Install() {
  auto owned = std::make_unique<RecordingAudioBackend>();
  // Taken before the move, which leaves the pointer empty but the recorder at the same address.
  RecordingAudioBackend& ref = *owned;
  AudioBackend::Install(std::move(owned));
  return ref;
}

int RecordingAudioBackend::PlayCount(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.clip == clip; }));
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(int id) const {
  // With three voices, ids 1 to 3 map to indexes 0 to 2, while 0 and 4 give nullptr.
  return id >= 1 && id <= static_cast<int>(voices.size()) ? &voices[static_cast<size_t>(id - 1)]
                                                          : nullptr;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Last(std::string_view clip) const {
  for (auto it = voices.rbegin(); it != voices.rend(); ++it)
    if (it->clip == clip) return &*it;
  return nullptr;
}

RecordingAudioBackend::Voice* RecordingAudioBackend::Mutable(int id) {
  return const_cast<Voice*>(Find(id));
}

// ---------------------------------------------------------------- sources

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
  ForgetEnded();
  if (_destroyWhenDone && _voices.empty()) {
    // Cleared first so that destruction is asked for once. During a frame the engine only queues
    // it, so this object outlives the call.
    _destroyWhenDone = false;
    Engine::Get().Destroy(gameObject());
  }
}

void AudioSource::OnDisable() {
  // The engine also disables a component before destroying it, so a looping voice cannot outlast
  // its source. Enabling the source again does not bring the sound back.
  Stop();
}

void AudioSource::SetVolume(float volume) {
  _volume = math::Clamp01(volume);
  ForgetEnded();
  // Each voice's own scale is applied afresh: volume 0.5 with scale 0.8 gives 0.4, and 0.5 with
  // scale 3 is clamped to 1. Id 0 has no backend voice to adjust.
  for (const Voice& v : _voices)
    if (v.id) AudioBackend::Current().SetVoiceVolume(v.id, math::Clamp01(_volume * v.scale));
}

void AudioSource::SetMute(bool mute) {
  if (_mute == mute) return;
  _mute = mute;
  ForgetEnded();
  for (const Voice& v : _voices)
    if (v.id) AudioBackend::Current().SetVoiceMuted(v.id, _mute);
}

void AudioSource::Play() {
  if (!clip) {
    Log::Warning("AudioSource on \"" + gameObject()->name() + "\" has no clip to play");
    return;
  }
  // The predicate stops the old main voice as well as choosing it for removal; one-shots stay in
  // the list and play on.
  std::erase_if(_voices, [](const Voice& v) {
    if (v.main && v.id) AudioBackend::Current().StopVoice(v.id);
    return v.main;
  });
  StartVoice(clip, 1.0f, loop, true);
}

void AudioSource::Stop() {
  for (const Voice& v : _voices)
    if (v.id) AudioBackend::Current().StopVoice(v.id);
  _voices.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on \"" + gameObject()->name() + "\": PlayOneShot without a clip");
    return;
  }
  StartVoice(oneShot, std::max(volumeScale, 0.0f), false, false);
}

bool AudioSource::isPlaying() const {
  double now = Time::unscaledTime();
  return std::any_of(_voices.begin(), _voices.end(),
                     [&](const Voice& v) { return v.main && now < v.end - kTimeEpsilon; });
}

bool AudioSource::StartVoice(const AudioClipPtr& c, float scale, bool looping, bool main) {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on \"" + gameObject()->name() +
                 "\" is disabled or inactive and cannot play \"" + c->name + "\"");
    return false;
  }
  ForgetEnded();
  int id = AudioBackend::Current().StartVoice(*c, math::Clamp01(_volume * scale), looping, _mute);
  // Infinity keeps a looping voice until it is stopped or replaced. A negative length counts as 0,
  // so that voice is already over at the next check.
  double end = looping ? std::numeric_limits<double>::infinity()
                       : Time::unscaledTime() + static_cast<double>(std::max(c->length, 0.0f));
  // A voice the backend could not start still keeps time, so game logic reads the same either way.
  _voices.push_back({id, c, end, scale, main});
  return true;
}

void AudioSource::ForgetEnded() {
  double now = Time::unscaledTime();
  // A 0.5 s clip started at 10 ends at 10.5, and a clock reading 10.499995 already counts as
  // ended.
  std::erase_if(_voices, [&](const Voice& v) { return now >= v.end - kTimeEpsilon; });
}

AudioSource* AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, Vector2 position,
                                          float volume) {
  if (!clip) {
    Log::Warning("PlayClipAtPoint without a clip");
    return nullptr;
  }
  GameObject* go = GameObject::Create("One shot audio");
  go->transform().SetPosition(position);
  // playOnAwake is false because Awake runs inside AddComponent and would start the clip before
  // the volume below is set.
  auto* source = go->AddComponent<AudioSource>(clip, false);
  source->SetVolume(volume);
  source->Play();
  source->_destroyWhenDone = true;
  return source;
}

namespace Handheld {
void Vibrate(bool mayShake) {
  Platform::Current().Vibrate(mayShake);
}
}  // namespace Handheld

}  // namespace engine
