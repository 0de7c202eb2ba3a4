// The background-music player: fades out before it changes tracks; its own switch is
// "music_enabled". SceneMusic asks it for a scene's track.
#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"

class Music : public engine::Component {
 public:
  enum class Type { None = 0, MainMusic = 1 };

  static inline engine::Ref<Music> instance;

  engine::Ref<engine::AudioSource> audioSource;
  // Indexed by Type; entry 0 belongs to None and is never played.
  std::vector<engine::AudioClipPtr> musicClips;

  static bool IsEnabled();
  static bool IsMuted() { return !IsEnabled(); }
  void SetEnabled(bool enabled, bool updateMusic);
  void UpdateSetting();
  void Play(Type type);
  void Play() { Play(currentType); }
  void Stop();
  engine::Task PlayNewMusic(Type type);

  Type CurrentType() const { return currentType; }
  // Puts the player's music volume and mute (SoundLevels.h) on the voice, unless a track change
  // is fading it (the new track then starts at that volume instead of at 1).
  void ApplyLevel();
  void Awake() override { instance = this; }

 private:
  Type currentType = Type::None;
  int _fades = 0;  // PlayNewMusic tasks lowering the volume now
};

// Asks the live music player for its scene's track when the scene starts. A track that already
// plays goes on untouched (Music::Play ignores it), so a player that survives the scene change
// keeps playing through it; another track fades in after the playing one fades out.
class SceneMusic : public engine::Component {
 public:
  Music::Type track = Music::Type::MainMusic;  // set up with the scene

  void Start() override;
};
