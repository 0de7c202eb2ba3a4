/*
 * Plays effect clips on a one-shot source and a loop source, both muted by one stored switch.
 * Clips are picked by enum value through At; a bad index logs an error and gives null, and the
 * play methods then do nothing.
 */
#include "shell/Sound.h"

#include <string>

#include "engine/core/Log.h"
#include "shell/CUtils.h"
#include "shell/SoundLevels.h"

bool Sound::IsEnabled() {
  // With nothing stored yet, effects count as on.
  return CUtils::GetBool("sound_enabled", true);
}

void Sound::SetEnabled(bool enabled) {
  // Stored first, because UpdateSetting reads the switch back from the store.
  CUtils::SetBool("sound_enabled", enabled);
  UpdateSetting();
}

void Sound::UpdateSetting() {
  bool muted = !IsEnabled();
  if (audioSource) audioSource->SetMute(muted);
  if (loopAudioSource) loopAudioSource->SetMute(muted);
}

engine::AudioClipPtr Sound::At(const std::vector<engine::AudioClipPtr>& clips, int index) {
  if (index < 0 || index >= static_cast<int>(clips.size())) {
    engine::Log::Error("Sound: no clip at index " + std::to_string(index));
    return nullptr;
  }
  return clips[static_cast<size_t>(index)];
}

void Sound::PlayButton(Button type) {
  auto clip = At(buttonClips, static_cast<int>(type));
  if (clip && audioSource) audioSource->PlayOneShot(clip, SoundLevels::EffectsGain());
}

void Sound::Play(const engine::AudioClipPtr& clip) {
  if (clip && audioSource) audioSource->PlayOneShot(clip, SoundLevels::EffectsGain());
}

void Sound::Play(engine::AudioSource* source) {
  // A source passed in is not one that UpdateSetting mutes, so the switch is checked here instead.
  if (source && IsEnabled()) source->Play();
}

void Sound::Play(Others type, float volume) {
  auto clip = At(otherClips, static_cast<int>(type));
  if (!clip || !audioSource) return;
  audioSource->SetVolume(volume);
  audioSource->PlayOneShot(clip, 1.0f);
}

void Sound::PlayLooping(Others type, float volume) {
  auto clip = At(otherClips, static_cast<int>(type));
  if (!clip || !loopAudioSource) return;
  loopAudioSource->SetVolume(volume);
  loopAudioSource->PlayOneShot(clip, 1.0f);
}

void Sound::StopLooping() {
  if (loopAudioSource) loopAudioSource->Stop();
}
