// The game's sound-effect player and vibration entry point. Honours the player's sound and
// vibration switches. The first one lives for the whole process; later copies remove themselves
// at the end of their first frame.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SoundManager : public engine::Component {
 public:
  static inline engine::Ref<SoundManager> instance;

  // Set up with the scene.
  engine::Ref<engine::AudioSource> efxSource;
  engine::AudioClipPtr btnSfx;
  engine::AudioClipPtr timeSfx;

  // Plays the clip once at `vol` at the main camera's position, if sound is on. The voice outlives
  // the scene it was asked for in (it ends with the clip).
  void PlaySingle(const engine::AudioClipPtr& clip, float vol);
  void PlaybtnSfx();
  void PlayTimerSound();
  void StopTimerSound();
  void playVibrate();

  void Awake() override;
  // The mute key (engine::KeyCode::Mute) mutes or unmutes everything (SoundLevels::ToggleMute).
  void Update() override;
};
