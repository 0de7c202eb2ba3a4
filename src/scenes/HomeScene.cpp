#include "scenes/HomeScene.h"

#include "engine/GameObject.h"
#include "scenes/BestScoreLabel.h"
#include "scenes/CommonObjects.h"
#include "scenes/HomeMenu.h"
#include "scenes/KnifeShopPanel.h"
#include "scenes/SceneTunables.h"
#include "scenes/SettingsPanel.h"
#include "shell/MainMenu.h"

using namespace engine;

namespace scenes {

void BuildHomeScene(Scene& /*scene*/) {
  MakeCommonObjects("HomeHUD", tunables::kToastHeightHome, [](GameObject& hud) {
    auto* menu = hud.AddComponent<MainMenu>();
    Transform* h = &hud.transform();
    MakeHomeMenu(h, *menu);
    // Under the settings panel, which covers the home screen while it is open.
    MakeBestScoreLabel(h);
    MakeSettingsPanel(h);
    MakeKnifeShopPanel(h);
  });
}

}  // namespace scenes
