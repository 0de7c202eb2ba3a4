// The player's sound levels beside the Parts' switches: the music and effects volumes (the
// settings panel's sliders) and the mute key's silence. Stored through engine::Prefs at once:
// "MusicVolume" and "EffectsVolume" in per cent (0 to 100, default 100, in steps of kStep) and
// "Muted" (1 or 0, default 0). The switches still decide whether a sound plays at all; these only
// scale it, or silence everything while muted.
//
// What plays reads them when it starts a sound (SoundManager, Sound) or, for the music, when its
// track starts and whenever a level changes (Music::ApplyLevel).
#pragma once

class SoundLevels {
 public:
  static constexpr int kStep = 10;

  // 0 to 100.
  static int MusicPercent();
  static int EffectsPercent();
  // Clamped to 0..100 and rounded to kStep; the live music follows at once.
  static void SetMusicPercent(int percent);
  static void SetEffectsPercent(int percent);
  // The gains, 0 to 1, and 0 while muted.
  static float MusicGain();
  static float EffectsGain();

  static bool Muted();
  // Mutes or unmutes everything at once (the music keeps playing, unheard).
  static void SetMuted(bool muted);
  // The mute key: flips Muted and tells the player on the toast ("Sound muted (M)", "Sound on").
  static void ToggleMute();
};
