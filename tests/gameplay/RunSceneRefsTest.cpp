// The run controller takes the game scene's objects once and checks them there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "gameplay/GamePlayManager.h"
#include "records/GameManager.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// Every reference set, each to an object of its own.
RunSceneRefs AllSet() {
  auto object = [](const char* name) { return GameObject::Create(name); };
  auto label = [&](const char* name) { return object(name)->AddComponent<TextLabel>(); };
  auto image = [&](const char* name) { return object(name)->AddComponent<Image>(); };
  // Three icons, so the list is neither empty nor too short for the case that clears index 1.
  RunSceneRefs r;
  r.circleSpawnPoint = object("circle spawn");
  r.KnifeSpawnPoint = object("knife spawn");
  r.lblStage = label("stage");
  r.lblScore = label("score");
  r.stageIcons = {image("icon 1"), image("icon 2"), image("icon 3")};
  r.bossFightStart = object("boss start");
  r.bossFightEnd = object("boss end");
  r.adsShowView = object("offer");
  r.adTimerImage = image("timer");
  r.adSocreLbl = label("offer score");
  r.gameOverView = object("game over");
  r.gameOverSocreLbl = label("game over score");
  r.gameOverStageLbl = label("game over stage");
  r.newBestScore = object("new best");
  r.gameOverBestLbl = label("game over best");
  return r;
}

// One way to break a full set. The name must match the end of the controller's error text exactly,
// as the test joins the two.
struct MissingCase {
  const char* name;
  std::function<void(RunSceneRefs&)> clear;
};

// The list appears twice because it can fail in two ways: an empty list is reported by its plain
// name, a null entry by its name with the index.
const MissingCase kMissing[] = {
    {"circleSpawnPoint", [](RunSceneRefs& r) { r.circleSpawnPoint = nullptr; }},
    {"lblStage", [](RunSceneRefs& r) { r.lblStage = nullptr; }},
    {"stageIcons", [](RunSceneRefs& r) { r.stageIcons.clear(); }},
    {"stageIcons[1]", [](RunSceneRefs& r) { r.stageIcons[1] = nullptr; }},
    {"adTimerImage", [](RunSceneRefs& r) { r.adTimerImage = nullptr; }},
    {"newBestScore", [](RunSceneRefs& r) { r.newBestScore = nullptr; }},
};

class RunSceneRefsTest : public testsupport::EngineTest {};

TEST_F(RunSceneRefsTest, AMissingReferenceIsOneErrorNamingItAndNoRunStarts) {
  for (const MissingCase& c : kMissing) {
    SCOPED_TRACE(c.name);
    headless.Restart();
    // A marker: a run that starts sets the stage to 1, as the next test shows, so a 7 that
    // survives means none began.
    GameManager::SetStage(7);
    auto* gm = GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
    RunSceneRefs refs = AllSet();
    c.clear(refs);
    LogCapture log;
    EXPECT_FALSE(gm->SetSceneRefs(refs));
    // The total rules out extra errors, and the count below shows that the single one names the
    // cleared reference.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        std::string("GamePlayManager: the game scene did not set ") + c.name),
              1);
    // A run could also begin in a later frame than the call, so a few frames pass before the stage
    // is read.
    headless.RunFrames(3);
    EXPECT_EQ(GameManager::Stage(), 7) << "the run started";
  }
}

TEST_F(RunSceneRefsTest, WithEveryReferenceTheRunStarts) {
  GameManager::SetStage(7);
  auto* gm = GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
  LogCapture log;
  EXPECT_TRUE(gm->SetSceneRefs(AllSet()));
  headless.RunFrames(3);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(GameManager::Stage(), 1);
  // The set passed in was a temporary, so the label is reached through the controller's own
  // references.
  EXPECT_EQ(gm->sceneRefs().lblStage->text, "STAGE 1");
}

}  // namespace
