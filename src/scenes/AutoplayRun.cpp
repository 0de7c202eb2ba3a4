/*
 * Drives the engine by hand, one tick at a time, with an AutoPlayer object added to the loaded
 * game scene. Callbacks on GamePlayManager set local flags, which the loop reads after each tick;
 * the report is then filled from GameManager and the wallet.
 */
#include "scenes/AutoplayRun.h"

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GamePlayManager.h"
#include "records/GameManager.h"
#include "scenes/GameScene.h"
#include "wallet/BTC_Manager.h"

namespace scenes {

std::string RunReport::Line() const {
  return "run: stage=" + std::to_string(stage) + " score=" + std::to_string(score) +
         " apples=" + std::to_string(apples) + " money=" + std::to_string(money) +
         " highscore=" + std::to_string(highscore) + " continued=" + (continued ? "1" : "0") +
         " ended=" + ended;
}

RunReport PlayAutoplayRun(engine::Engine& engine, int stages, int64_t maxFrames) {
  if (!engine.HasScene(kGameScene)) RegisterScenes(engine);
  // The home screen starts the ad networks; a bot run goes straight into the game.
  AdsManager::Init();
  engine.LoadSceneImmediate(kGameScene);
  engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
  bool ended = false;
  bool continued = false;
  // Without a GamePlayManager no callback is set, so the run can end only as "stages" or "frames".
  if (GamePlayManager* gm = GamePlayManager::instance.Get()) {
    gm->onRunEnded = [&ended] { ended = true; };
    // At the continue offer the bot watches the video, once per run (the offer itself only
    // comes once).
    gm->onContinueOffered = [gm, &continued] {
      continued = true;
      gm->OnShowAds();
    };
  }

  RunReport report;
  int64_t frames = 0;
  while (true) {
    // The tick comes before the checks, so one frame runs even when maxFrames is 0. If several
    // ends fall in one frame, "stages" wins over "gameover", and "gameover" over "frames".
    engine.Tick();
    ++frames;
    if (GameManager::Stage() >= stages) {
      report.ended = "stages";
      break;
    }
    if (ended) {
      report.ended = "gameover";
      break;
    }
    if (frames >= maxFrames) {
      report.ended = "frames";
      break;
    }
  }
  report.frames = frames;
  report.stage = GameManager::Stage();
  report.score = GameManager::score();
  report.apples = GameManager::Apple();
  report.money = BTC::BTC_Manager::instance ? BTC::BTC_Manager::instance->Money() : 0;
  report.highscore = GameManager::HighScore();
  report.continued = continued;
  return report;
}

}  // namespace scenes
