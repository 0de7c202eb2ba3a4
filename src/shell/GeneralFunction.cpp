/*
 * Keeps one object across scene loads that writes the apple balance into its label and turns
 * back-key releases into an exit prompt or a quit. Awake settles which copy stays before it hooks
 * the label to GameManager::appleChanged. The scene methods pass straight on to the engine or to
 * CUtils.
 */
#include "shell/GeneralFunction.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ports/Platform.h"
#include "records/GameManager.h"
#include "shell/BackKey.h"
#include "shell/CUtils.h"
#include "shell/SceneNames.h"
#include "shell/ShopHooks.h"
#include "shell/Toast.h"

void GeneralFunction::Awake() {
  if (intance && intance.Get() != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  intance = this;
  GameManager::appleChanged = [](int balance) {
    if (intance && intance->appleLbl) intance->appleLbl->text = std::to_string(balance);
  };
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
  // Fills the label once now, so it shows the balance without waiting for the callback.
  if (appleLbl) appleLbl->text = std::to_string(GameManager::Apple());
}

void GeneralFunction::Start() {
  if (ShopHooks::refreshShop) ShopHooks::refreshShop();
}

void GeneralFunction::Update() {
  if (!engine::Input::GetKeyUpOffUI(engine::KeyCode::Escape)) return;
  // The press closed a panel or a dialog (or one is open to take it): not a step towards quitting.
  if (BackKey::ReleaseTaken()) return;
  // A page cannot be left from inside it: nothing to offer.
  if (!engine::Application::CanQuit()) return;
  float now = static_cast<float>(engine::Time::time());
  // A release at 10.0 s shows the message; one at 12.5 s quits, while one at 13.0 s is too late
  // and shows it again.
  if (now - EscTime < 3.0f) {
    engine::Application::Quit();
    return;
  }
  Toast::ShowMessage("Press again to exit game", 2.0f);
  EscTime = now;
}

void GeneralFunction::LoadSceneByName(const std::string& sceneName) {
  engine::Engine::Get().LoadScene(sceneName);
}

void GeneralFunction::LoadSceneWithLoadingScreen(const std::string& /*sceneName*/) {
  CUtils::LoadScene(scenes::kGameSceneBuildIndex, true);
}

std::string GeneralFunction::LoadedSceneName() const {
  return engine::Engine::Get().ActiveScene().name();
}
