#include "shell/Music.h"

#include <string>

#include "engine/Log.h"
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
  if (_fades == 0) audioSource->SetVolume(Level());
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
  if (IsEnabled()) {
    Play(currentType);
  } else {
    audioSource->Stop();
  }
}

void Music::Play(Type type) {
  if (type == Type::None) return;
  if (type == currentType && audioSource && audioSource->isPlaying()) return;
  StartTask(PlayNewMusic(type));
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
