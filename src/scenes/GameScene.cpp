#include "scenes/GameScene.h"

#include <utility>
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "gameplay/CameraFit.h"
#include "gameplay/GamePlayManager.h"
#include "scenes/BossBanners.h"
#include "scenes/CommonObjects.h"
#include "scenes/Content.h"
#include "scenes/ContinueOffer.h"
#include "scenes/DailyLabel.h"
#include "scenes/GameButtons.h"
#include "scenes/GameHud.h"
#include "scenes/GameOverView.h"
#include "scenes/HomeScene.h"
#include "scenes/KnifeShopPanel.h"
#include "scenes/PausePanel.h"
#include "scenes/ReplayControls.h"
#include "scenes/Replays.h"
#include "scenes/RewardFly.h"
#include "scenes/SceneTunables.h"
#include "scenes/SettingsPanel.h"
#include "scenes/Templates.h"
#include "scenes/UIBuilder.h"
#include "scenes/Wiring.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace scenes {

namespace {

// The run controller's templates, spawn points and sizes, from the content data.
void SetUpRun(GamePlayManager& gm, RunSceneRefs& refs) {
  const GameContent& content = Content();
  GameObject* circleSpawn = GameObject::Create("CircleSpawnPoint");
  circleSpawn->transform().SetPosition(tunables::kLogSpawn);
  GameObject* knifeSpawn = GameObject::Create("KnifeSpawnPoint");
  knifeSpawn->transform().SetPosition(tunables::kKnifeSpawn);

  for (const LogDef& log : content.logs)
    gm.circleTemplates.push_back(MakeLogTemplate(log, false, content));
  for (const BossDef& boss : content.bosses)
    gm.BossTemplates.push_back({boss.name, MakeLogTemplate(boss.log, true, content)});
  refs.circleSpawnPoint = circleSpawn;
  gm.playArea = tunables::kPlayArea;
  gm.circleWidthByScreen = tunables::kCircleWidthByScreen;
  gm.knifeTemplate = MakeKnifeTemplate(content.defaultKnife);
  refs.KnifeSpawnPoint = knifeSpawn;
  gm.knifeHeightByScreen = tunables::kKnifeHeightByScreen;
  gm.AppleTemplate = MakeAppleTemplate(content);
  gm.stageIconActiveColor = content.stageIconActive;
  gm.stageIconNormalColor = content.stageIconNormal;
  gm.bossFightStartSounds = {GameClips::Get().bossStart};
  gm.bossFightEndSounds = {GameClips::Get().bossEnd};
}

}  // namespace

void BuildGameScene(Scene& /*scene*/) {
  // First: a taped or replayed run draws from its own seed.
  const bool replaying = MakeRunTape();
  MakeCommonObjects(
      "HUD", tunables::kToastHeightGame,
      [replaying](GameObject& canvas) {
        // The view fits the screen; the world stays the same at every size.
        if (Camera* cam = Camera::main()) {
          auto* fit = cam->gameObject()->AddComponent<CameraFit>();
          fit->playArea = tunables::kPlayArea;
        }
        Transform* h = &canvas.transform();
        GameHud hud = MakeGameHud(h);
        MakeDailyLabel(h);
        BossBanners banners = MakeBossBanners(h);
        MakeRewardFly(h);

        auto* gm = GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        RunSceneRefs refs;
        MakeGameOverView(h, *gm, refs);
        // Over the game and the game-over view (a share shows it), under the continue offer, whose
        // countdown wants an answer first; the shop, the video shop and the settings open on top.
        MakeGameButtons(h, *gm);
        auto* pause = GameObject::Create("RunPause")->AddComponent<RunPause>();
        MakePauseButton(h, *pause);
        MakeContinueOffer(h, *gm, refs);
        // Over the run, under the shop and the settings its Settings opens.
        MakePausePanel(h, *pause);
        MakeKnifeShopPanel(h);
        MakeSettingsPanel(h);
        SetUpRun(*gm, refs);
        refs.lblStage = hud.stageLabel;
        refs.lblScore = hud.score;
        refs.stageIcons = hud.stageIcons;
        refs.bossFightStart = banners.start;
        refs.bossFightEnd = banners.end;
        // Checked once here: the run's code takes each of them as there.
        gm->SetSceneRefs(std::move(refs));
        // Tab reaches the run's buttons and the wallet; Space and Enter throw until it does.
        FocusScope* keys = FocusScope::DeclareOverPlay(&canvas);
        GameObject* wallet = Wallter_Button::intance ? Wallter_Button::intance->gameObject()
                                                     : GameObject::Find("Wallet");
        if (wallet) keys->alsoReach.emplace_back(wallet);
        if (replaying) MakeReplayControls(h);
        FinishRunTape();
      },
      Music::Type::RunMusic);
}

void RegisterScenes(Engine& engine) {
  WireSubsystems();
  // This checks the constants, not the calls below: those have to be kept in the same order by
  // hand, home first as index 0, then the game as index 1.
  static_assert(kHomeSceneBuildIndex == 0 && kGameSceneBuildIndex == 1,
                "the scenes are registered in build order");
  engine.RegisterScene(kHomeScene, BuildHomeScene);
  engine.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace scenes
