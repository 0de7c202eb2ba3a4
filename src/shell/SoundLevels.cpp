/*
 * Reads and writes the volumes and the mute flag straight through engine::Prefs and keeps no copy,
 * so a getter sees the last stored value. Percentages pass through Stepped both on reading and on
 * writing. A change of the music volume or of the mute flag is also handed to the live music; a
 * change of the effects volume is only stored, since effects read their gain when they start.
 */
#include "shell/SoundLevels.h"

#include <algorithm>
#include <string>

#include "engine/input/KeyBindings.h"
#include "engine/store/SettingsStore.h"
#include "shell/Music.h"
#include "shell/Toast.h"

namespace {

constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kEffectsKey = "EffectsVolume";
constexpr const char* kMutedKey = "Muted";
constexpr float kToastSeconds = 1.5f;

int Stepped(int percent) {
  percent = std::clamp(percent, 0, 100);
  // Adding half a step before the integer division rounds to the nearest step, halves upwards: 84
  // gives 89 / 10 * 10 = 80, and 85 gives 90.
  return (percent + SoundLevels::kStep / 2) / SoundLevels::kStep * SoundLevels::kStep;
}

int Stored(const char* key) {
  return Stepped(engine::Prefs::GetInt(key, 100));
}

void FollowLiveMusic() {
  if (Music* m = Music::instance.Get()) m->ApplyLevel();
}

}  // namespace

int SoundLevels::MusicPercent() {
  return Stored(kMusicKey);
}
int SoundLevels::EffectsPercent() {
  return Stored(kEffectsKey);
}
void SoundLevels::SetMusicPercent(int percent) {
  engine::Prefs::SetInt(kMusicKey, Stepped(percent));
  FollowLiveMusic();
}
void SoundLevels::SetEffectsPercent(int percent) {
  engine::Prefs::SetInt(kEffectsKey, Stepped(percent));
}
float SoundLevels::MusicGain() {
  return Muted() ? 0.0f : static_cast<float>(MusicPercent()) / 100.0f;
}
float SoundLevels::EffectsGain() {
  return Muted() ? 0.0f : static_cast<float>(EffectsPercent()) / 100.0f;
}
bool SoundLevels::Muted() {
  return engine::Prefs::GetInt(kMutedKey, 0) == 1;
}
void SoundLevels::SetMuted(bool muted) {
  engine::Prefs::SetInt(kMutedKey, muted ? 1 : 0);
  FollowLiveMusic();
}
void SoundLevels::ToggleMute() {
  SetMuted(!Muted());
  const std::string key = engine::KeyBindings::Key(engine::Action::Mute);
  Toast::ShowMessage(Muted() ? "Sound muted (" + key + ")" : std::string("Sound on"),
                     kToastSeconds);
}
