#include "scenes/HomeScene.h"

#include "engine/core/GameObject.h"
#include "scenes/AchievementsPanel.h"
#include "scenes/BestScoreLabel.h"
#include "scenes/CommonObjects.h"
#include "scenes/GiftButton.h"
#include "scenes/HomeMenu.h"
#include "scenes/KnifeShopPanel.h"
#include "scenes/LuckyWheel.h"
#include "scenes/RecordsPanel.h"
#include "scenes/ReplaysPanel.h"
#include "scenes/RewardFly.h"
#include "scenes/SceneTunables.h"
#include "scenes/SettingsPanel.h"
#include "scenes/WheelButton.h"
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
    // The corner buttons, the gift's dark screen over the home screen, then the panels over it;
    // the wheel's coins fly over its window.
    GameObject* wheel = MakeLuckyWheel(h);
    MakeWheelButton(h, wheel);
    MakeGiftButton(h, *menu);
    MakeSettingsPanel(h);
    MakeKnifeShopPanel(h);
    MakeReplaysPanel(h);
    SetHomePanels(MakeRecordsPanel(h), MakeAchievementsPanel(h));
    wheel->transform().SetAsLastSibling();
    MakeRewardFly(h);
  });
}

}  // namespace scenes
