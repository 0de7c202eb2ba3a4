#include "scenes/HomeScene.h"

#include "ads/GameConfig.h"
#include "engine/GameObject.h"
#include "scenes/BestScoreLabel.h"
#include "scenes/CommonObjects.h"
#include "scenes/Fader.h"
#include "scenes/HomeMenu.h"
#include "scenes/SceneTunables.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UIBuilder.h"
#include "shell/GameMaster.h"
#include "shell/MainMenu.h"

using namespace engine;

namespace scenes {

void BuildHomeScene(Scene& /*scene*/) {
  MakeCamera();
  MakeProcessWideObjects();
  if (!GameMaster::instance) GameObject::Create("GameMaster")->AddComponent<GameMaster>();
  GameObject* config = GameObject::Create("GameConfig");
  config->AddComponent<GameConfig>()->androidPackageID = tunables::kAndroidPackageId;

  GameObject* hud = uib::CanvasRoot("HomeHUD", tunables::kOrderHud);
  auto* menu = hud->AddComponent<MainMenu>();
  Transform* h = &hud->transform();
  MakeHomeMenu(h, *menu);
  MakeSettingsPanel(h);
  // Drawn after the settings panel, so the label shows through it where they overlap.
  MakeBestScoreLabel(h);
  MakeFader(h);
}

}  // namespace scenes
