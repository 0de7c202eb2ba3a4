#include "shell/SettingUI.h"

#include "engine/SettingsStore.h"
#include "gameplay/GameManager.h"
#include "shell/CUtils.h"
#include "shell/SoundManager.h"

namespace {

void Click() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}
void Buzz() {
  if (SoundManager::instance) SoundManager::instance->playVibrate();
}

}  // namespace

void SettingUI::Awake() {
  if (!intance) intance = this;
}

void SettingUI::showUI() {
  if (UIParent) UIParent->SetActive(true);
}

void SettingUI::ClearPlayerPrefs() {
  engine::Prefs::DeleteAll();
  // The apple label lives across loads; the reloaded scene rebuilds everything else.
  if (GameManager::appleChanged) GameManager::appleChanged(GameManager::Apple());
  CUtils::ReloadScene(true);
}

void SettingUI::updateUI() {
  if (soundToggle) soundToggle->SetIsOn(GameManager::Sound());
  if (vibrationToggle) vibrationToggle->SetIsOn(GameManager::Vibration());
}

void SettingUI::Start() {
  if (soundToggle) soundToggle->onValueChanged.RemoveAllListeners();
  if (vibrationToggle) vibrationToggle->onValueChanged.RemoveAllListeners();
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
}

void Set_Button::UpdateUI() {
  if (soundToggle) soundToggle->SetIsOn(!GameManager::Sound());
  if (vibrationToggle) vibrationToggle->SetIsOn(!GameManager::Vibration());
}

void Set_Button::Start() {
  if (soundToggle) soundToggle->onValueChanged.RemoveAllListeners();
  if (vibrationToggle) vibrationToggle->onValueChanged.RemoveAllListeners();
  UpdateUI();
  if (soundToggle)
    soundToggle->onValueChanged.AddListener([](bool isOn) {
      GameManager::SetSound(!isOn);
      if (!isOn) Click();
    });
  if (vibrationToggle)
    vibrationToggle->onValueChanged.AddListener([](bool isOn) {
      GameManager::SetVibration(!isOn);
      if (!isOn) Buzz();
    });
}
