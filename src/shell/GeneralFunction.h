// Lives for the whole process: owns the apple counter label, asks for a second press of the back
// key before quitting, and offers scene loads by name.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class GeneralFunction : public engine::Component {
 public:
  static inline engine::Ref<GeneralFunction> intance;

  // Shows the player's apple balance; set up with the scene.
  engine::Ref<engine::TextLabel> appleLbl;

  // The first one becomes `intance` and survives loads; later copies remove themselves at once.
  void Awake() override;
  // Refreshes the live knife shop, if there is one.
  void Start() override;
  // Back key: a second release within 3 s of the one that showed the message quits. A release
  // whose press closed a panel or a dialog (taken by the UI's focus or by BackKey), or made while
  // one is open, does neither.
  void Update() override;

  void LoadSceneByName(const std::string& sceneName);
  // Loads the game scene by its build index, through the fader; the name is not used.
  void LoadSceneWithLoadingScreen(const std::string& sceneName);
  std::string LoadedSceneName() const;

 private:
  // Game time of the last back-key release that showed the exit message. It starts as if no
  // release ever had, so the first release always shows the message instead of quitting.
  float EscTime = -1.0e9f;
};
