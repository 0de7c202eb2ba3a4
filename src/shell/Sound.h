// A simple effect player for dialog buttons, with its own switch ("sound_enabled").
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Sound : public engine::Component {
 public:
  enum class Button { Default = 0 };
  enum class Others { Other1 = 0, Other2 = 1 };

  static inline engine::Ref<Sound> instance;

  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> loopAudioSource;
  std::vector<engine::AudioClipPtr> buttonClips;
  std::vector<engine::AudioClipPtr> otherClips;

  static bool IsEnabled();
  static bool IsMuted() { return !IsEnabled(); }
  void SetEnabled(bool enabled);
  void UpdateSetting();
  void PlayButton(Button type);
  void Play(const engine::AudioClipPtr& clip);
  void Play(engine::AudioSource* source);
  void Play(Others type, float volume);
  void PlayLooping(Others type, float volume);
  void StopLooping();

  void Awake() override { instance = this; }
  void Start() override { UpdateSetting(); }

 private:
  // The entry of `clips` at `index`, or null with an error line when out of range.
  static engine::AudioClipPtr At(const std::vector<engine::AudioClipPtr>& clips, int index);
};
