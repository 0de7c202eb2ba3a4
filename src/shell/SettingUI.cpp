#include "shell/SettingUI.h"

#include "engine/store/SettingsStore.h"
#include "records/GameManager.h"
#include "shell/CUtils.h"
#include "shell/Music.h"
#include "shell/SoundLevels.h"
#include "shell/SoundManager.h"
#include "shell/Toast.h"

namespace {

void Click() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}
void Buzz() {
  if (SoundManager::instance) SoundManager::instance->playVibrate();
}
// The music player stops or restarts at once; with none live the switch is only stored.
void SetMusic(bool on) {
  if (Music::instance)
    Music::instance->SetEnabled(on, true);
  else
    CUtils::SetBool("music_enabled", on);
}

}  // namespace

void SettingUI::Awake() {
  if (!intance) intance = this;
}

void SettingUI::showUI() {
  if (UIParent) UIParent->SetActive(true);
}

void SettingUI::ClearPlayerPrefs() {
  // Progress starts again; the player's own switches, volumes and mute stay as they were.
  const bool sound = GameManager::Sound(), vibration = GameManager::Vibration();
  const bool reducedMotion = GameManager::ReducedMotion();
  const bool music = CUtils::GetBool("music_enabled", true);
  const bool effects = CUtils::GetBool("sound_enabled", true);
  const int musicVolume = SoundLevels::MusicPercent();
  const int effectsVolume = SoundLevels::EffectsPercent();
  const bool muted = SoundLevels::Muted();
  const int64_t failedBefore = engine::Prefs::Store().FailedWrites();
  engine::Prefs::DeleteAll();
  if (engine::Prefs::Store().FailedWrites() != failedBefore) {
    // Nothing was cleared: showing the screens again would only show the old progress as if the
    // reset had happened.
    Toast::TellFailedSave(kResetFailedMessage);
    return;
  }
  GameManager::SetSound(sound);
  GameManager::SetVibration(vibration);
  GameManager::SetReducedMotion(reducedMotion);
  CUtils::SetBool("music_enabled", music);
  CUtils::SetBool("sound_enabled", effects);
  SoundLevels::SetMusicPercent(musicVolume);
  SoundLevels::SetEffectsPercent(effectsVolume);
  SoundLevels::SetMuted(muted);
  // The apple label lives across loads; the reloaded scene rebuilds everything else.
  if (GameManager::appleChanged) GameManager::appleChanged(GameManager::Apple());
  CUtils::ReloadScene(true);
}

void SettingUI::updateUI() {
  if (soundToggle) soundToggle->SetIsOn(GameManager::Sound());
  if (vibrationToggle) vibrationToggle->SetIsOn(GameManager::Vibration());
  if (musicToggle) musicToggle->SetIsOn(Music::IsEnabled());
}

void SettingUI::Start() {
  if (soundToggle) soundToggle->onValueChanged.RemoveAllListeners();
  if (vibrationToggle) vibrationToggle->onValueChanged.RemoveAllListeners();
  if (musicToggle) musicToggle->onValueChanged.RemoveAllListeners();
  // No handler is attached yet, so showing the stored values writes and plays nothing.
  updateUI();
  if (soundToggle)
    soundToggle->onValueChanged.AddListener([](bool isOn) {
      GameManager::SetSound(isOn);
      if (isOn) Click();
    });
  if (vibrationToggle)
    vibrationToggle->onValueChanged.AddListener([](bool isOn) {
      GameManager::SetVibration(isOn);
      if (isOn) Buzz();
    });
  // Turning the music on is heard: the track comes back.
  if (musicToggle) musicToggle->onValueChanged.AddListener(SetMusic);
}

void Set_Button::UpdateUI() {
  if (soundToggle) soundToggle->SetIsOn(!GameManager::Sound());
  if (vibrationToggle) vibrationToggle->SetIsOn(!GameManager::Vibration());
}

void Set_Button::Start() {
  if (soundToggle) soundToggle->onValueChanged.RemoveAllListeners();
  if (vibrationToggle) vibrationToggle->onValueChanged.RemoveAllListeners();
  // Runs between clearing and attaching the listeners, so showing the values does not write them
  // back.
  UpdateUI();
  if (soundToggle)
    soundToggle->onValueChanged.AddListener([](bool isOn) {
      // The toggle means "off" here: isOn true stores false and stays quiet, isOn false stores
      // true and clicks.
      GameManager::SetSound(!isOn);
      if (!isOn) Click();
    });
  if (vibrationToggle)
    vibrationToggle->onValueChanged.AddListener([](bool isOn) {
      GameManager::SetVibration(!isOn);
      if (!isOn) Buzz();
    });
}
