// The settings panel: toggles that are on when sound / vibration / music are on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class SettingUI : public engine::Component {
 public:
  static inline engine::Ref<SettingUI> intance;

  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> vibrationToggle;
  // On = music on ("music_enabled", through the live Music player). Optional.
  engine::Ref<engine::Toggle> musicToggle;
  engine::Ref<engine::GameObject> UIParent;

  void showUI();
  void updateUI();
  // Deletes every stored value (apples, knives, best score, gift, wallet, ad counters) but the
  // player's switches (sound, music, vibration, reduced motion), which it writes back,
  // shows the emptied balance on the labels that outlive scenes, and loads the scene again
  // through the fader, so every screen starts from the first-launch state. When the store cannot
  // delete (a full disk), the toast says kResetFailedMessage and nothing is reloaded.
  static void ClearPlayerPrefs();
  static constexpr const char* kResetFailedMessage = "Could not reset your progress (disk full?)";

  void Awake() override;
  void Start() override;
};

// A second pair of toggles with the opposite sense: on when the feature is off.
class Set_Button : public engine::Component {
 public:
  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> vibrationToggle;

  void UpdateUI();
  void Start() override;
};
