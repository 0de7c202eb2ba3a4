// Lives for the whole process: owns the apple counter label and offers scene loads by name.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

class GeneralFunction : public engine::Component {
 public:
  static inline engine::Ref<GeneralFunction> intance;

  // Shows the player's apple balance; set up with the scene.
  engine::Ref<engine::TextLabel> appleLbl;

  // The first one becomes `intance` and survives loads; later copies remove themselves at once.
  void Awake() override;

  void LoadSceneByName(const std::string& sceneName);
  // Loads build index 1 through the fader; the name is not used.
  void LoadSceneWithLoadingScreen(const std::string& sceneName);
  std::string LoadedSceneName() const;

 private:
  float EscTime = 0.0f;
};
