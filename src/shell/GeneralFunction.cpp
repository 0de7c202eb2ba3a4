#include "shell/GeneralFunction.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "gameplay/GameManager.h"
#include "shell/CUtils.h"

void GeneralFunction::Awake() {
  if (intance && intance.Get() != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  intance = this;
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
  if (appleLbl) appleLbl->text = std::to_string(GameManager::Apple());
}

void GeneralFunction::LoadSceneByName(const std::string& sceneName) {
  engine::Engine::Get().LoadScene(sceneName);
}

void GeneralFunction::LoadSceneWithLoadingScreen(const std::string& /*sceneName*/) {
  CUtils::LoadScene(1, true);
}

std::string GeneralFunction::LoadedSceneName() const {
  return engine::Engine::Get().ActiveScene().name();
}
