#include "shell/Music.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "shell/CUtils.h"
#include "shell/SoundLevels.h"

namespace {
float Level() {
  return static_cast<float>(SoundLevels::MusicPercent()) / 100.0f;
}
}  // namespace

void Music::ApplyLevel() {
  if (!audioSource) return;
  audioSource->SetMute(SoundLevels::Muted());
  if (crossfadeSource) crossfadeSource->SetMute(SoundLevels::Muted());
  // A fade under way reads the level each frame itself.
  if (_fades == 0 && !_fading) audioSource->SetVolume(Level());
}

bool Music::IsEnabled() {
  return CUtils::GetBool("music_enabled", true);
}

void Music::SetEnabled(bool enabled, bool updateMusic) {
  CUtils::SetBool("music_enabled", enabled);
  if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
  if (!audioSource) return;
  if (crossfadeSource) {
    StartTask(SwitchFade(IsEnabled(), ++_generation));
    return;
  }
  if (IsEnabled()) {
    Play(currentType);
  } else {
    audioSource->Stop();
  }
}

void Music::Play(Type type) {
  if (type == Type::None) return;
  if (type == currentType && audioSource && audioSource->isPlaying()) return;
  if (crossfadeSource && audioSource)
    StartTask(Crossfade(type, ++_generation));
  else
    StartTask(PlayNewMusic(type));
}

namespace {
// Equal power: the two voices' sum keeps its loudness through the crossfade.
float Rising(float x) {
  return std::sin(1.5707963f * std::clamp(x, 0.0f, 1.0f));
}
}  // namespace

engine::Task Music::Crossfade(Type type, int generation) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(musicClips.size())) {
    engine::Log::Error("Music: no clip for track " + std::to_string(index));
    co_return;
  }
  currentType = type;
  // From here on audioSource is the new track's voice and crossfadeSource the old one's, so a
  // switch or another change during the crossfade finds each where it belongs.
  std::swap(audioSource, crossfadeSource);
  engine::AudioSource* out = crossfadeSource.Get();
  engine::AudioSource* in = audioSource.Get();
  // What plays on the incoming voice now (an earlier crossfade's old track) stops; it was fading.
  in->Stop();
  in->clip = musicClips[static_cast<size_t>(index)];
  if (!IsEnabled()) {
    // The switch is off: the track is chosen, and plays once the switch is on.
    out->Stop();
    in->SetVolume(Level());
    co_return;
  }
  in->SetMute(SoundLevels::Muted());
  in->SetVolume(0.0f);
  in->Play();
  _fading = true;
  const float from = out->isPlaying() ? out->volume() : 0.0f;
  for (float t = 0.0f; t < kCrossfadeSeconds;) {
    co_await engine::NextFrame{};
    if (generation != _generation) co_return;
    t += engine::Time::unscaledDeltaTime();
    const float x = t / kCrossfadeSeconds;
    in->SetVolume(Level() * Rising(x));
    out->SetVolume(from * Rising(1.0f - x));
  }
  out->Stop();
  out->SetVolume(Level());
  _fading = false;
}

engine::Task Music::SwitchFade(bool on, int generation) {
  engine::AudioSource* voice = audioSource.Get();
  if (!voice) co_return;
  if (crossfadeSource) crossfadeSource->Stop();
  const int index = static_cast<int>(currentType);
  if (on) {
    if (currentType == Type::None || index >= static_cast<int>(musicClips.size())) co_return;
    if (!voice->isPlaying()) {
      voice->clip = musicClips[static_cast<size_t>(index)];
      voice->SetVolume(0.0f);
      voice->SetMute(SoundLevels::Muted());
      voice->Play();
    }
  }
  _fading = true;
  const float from = voice->volume();
  for (float t = 0.0f; t < kSwitchFadeSeconds;) {
    co_await engine::NextFrame{};
    if (generation != _generation || !voice) co_return;
    t += engine::Time::unscaledDeltaTime();
    const float x = std::clamp(t / kSwitchFadeSeconds, 0.0f, 1.0f);
    const float to = on ? Level() : 0.0f;
    voice->SetVolume(from + (to - from) * x);
  }
  if (!on) {
    voice->Stop();
    voice->SetVolume(Level());
  }
  _fading = false;
}

void Music::Stop() {
  if (audioSource) audioSource->Stop();
}

engine::Task Music::PlayNewMusic(Type type) {
  ++_fades;
  while (audioSource && audioSource->volume() >= 0.1f) {
    audioSource->SetVolume(audioSource->volume() - 0.2f);
    co_await engine::WaitForSeconds{0.1f};
  }
  --_fades;
  if (!audioSource) co_return;
  audioSource->SetMute(SoundLevels::Muted());
  audioSource->Stop();
  currentType = type;
  int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(musicClips.size())) {
    engine::Log::Error("Music: no clip for track " + std::to_string(index));
    audioSource->SetVolume(Level());
    co_return;
  }
  audioSource->clip = musicClips[static_cast<size_t>(index)];
  if (IsEnabled()) audioSource->Play();
  // Full volume is the player's music volume.
  audioSource->SetVolume(Level());
}

void SceneMusic::Start() {
  if (Music::instance) Music::instance->Play(track);
}
