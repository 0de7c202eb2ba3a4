#include "scenes/StageTrial.h"

#include "engine/core/GameObject.h"
#include "gameplay/Circle.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/StageBots.h"
#include "records/GameManager.h"
#include "scenes/GameScene.h"
#include "shell/SceneNames.h"

namespace scenes {

StageOutcome PlayStage(engine::Engine& engine, int stage, StageBot bot, uint64_t botSeed,
                       int64_t maxFrames) {
  if (!engine.HasScene(kGameScene)) RegisterScenes(engine);
  // No ad network is started: the run ends at the first strike, with no continue offer.
  engine.LoadSceneImmediate(kGameScene);
  GamePlayManager* gm = GamePlayManager::instance.Get();
  StageOutcome outcome;
  if (!gm) return outcome;
  gm->isDebug = stage != 1;
  gm->cLevel = stage;
  bool over = false;
  gm->onRunEnded = [&over] { over = true; };
  engine::GameObject* player = engine::GameObject::Create("StageBot");
  if (bot == StageBot::Solver) {
    player->AddComponent<StageSolver>();
  } else {
    player->AddComponent<StageMasher>()->Seed(botSeed);
  }
  // The first frame starts the run (the stage left over from an earlier run counts until then).
  engine.Tick();
  if (Circle* log = gm->CurrentCircle()) {
    outcome.knives = log->totalKnife;
    for (engine::Transform* child : log->transform().Children())
      outcome.stuck += child->gameObject()->CompareTag("Knife");
  }
  for (outcome.frames = 1; outcome.frames < maxFrames && !over; ++outcome.frames) {
    engine.Tick();
    if (GameManager::Stage() > stage) {
      outcome.cleared = true;
      break;
    }
  }
  gm->onRunEnded = nullptr;
  return outcome;
}

}  // namespace scenes
