// The background-music player: fades out before it changes tracks; its own switch is
// "music_enabled". SceneMusic asks it for a scene's track.
//
// With a second voice (crossfadeSource) it crossfades instead: the new track rises while the old
// one falls, over kCrossfadeSeconds, and the music switch fades the music out and in over
// kSwitchFadeSeconds instead of cutting it (the game's player has one; without it the plain fade
// of the rules above holds).
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

class Music : public engine::Component {
 public:
  // MainMusic is the home screen's piece, RunMusic the run's and BossMusic the boss stages'.
  enum class Type { None = 0, MainMusic = 1, RunMusic = 2, BossMusic = 3 };
  static constexpr float kCrossfadeSeconds = 1.2f;
  static constexpr float kSwitchFadeSeconds = 0.6f;

  static inline engine::Ref<Music> instance;

  engine::Ref<engine::AudioSource> audioSource;
  // Optional: the second voice. A crossfade brings the new track in on it and the two swap, so
  // audioSource is always the current track's voice and this one the old track's while it fades.
  engine::Ref<engine::AudioSource> crossfadeSource;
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
  int _fades = 0;        // PlayNewMusic tasks lowering the volume now
  bool _fading = false;  // a crossfade or switch fade moves the volume now
  int _generation = 0;   // each crossfade or switch fade; an older one stops where it is
  engine::Task Crossfade(Type type, int generation);
  engine::Task SwitchFade(bool on, int generation);
};

// Asks the live music player for its scene's track when the scene starts. A track that already
// plays goes on untouched (Music::Play ignores it), so a player that survives the scene change
// keeps playing through it; another track fades in after the playing one fades out.
class SceneMusic : public engine::Component {
 public:
  Music::Type track = Music::Type::MainMusic;  // set up with the scene

  void Start() override;
};
