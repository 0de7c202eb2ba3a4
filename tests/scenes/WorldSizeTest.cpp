// The world is the same at every screen size: only the view fits the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/Circle.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "platform/adsim/AdSimulation.h"
#include "scenes/AutoplayRun.h"
#include "scenes/GameScene.h"
#include "scenes/SceneTunables.h"
#include "support/HeadlessEngine.h"

namespace {

constexpr int64_t kFramesPerMinute = 60 * 60;

struct ScreenSize {
  int width;
  int height;
};

// The window sizes players use most: the default portrait window, a narrower phone shape and a
// landscape desktop screen (the window letterboxes it, a headless screen does not).
constexpr ScreenSize kSizes[] = {{540, 960}, {400, 900}, {1600, 900}};

// One bot run from a fresh engine whose screen has this size.
scenes::RunReport Play(uint64_t seed, ScreenSize size) {
  testsupport::HeadlessEngine headless(testsupport::HeadlessOptions{seed, false});
  headless.platform().width = size.width;
  headless.platform().height = size.height;
  adsim::InstallSimulatedNetworks();
  return scenes::PlayAutoplayRun(headless.engine(), 12, 20 * kFramesPerMinute);
}

std::string Name(ScreenSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

TEST(WorldSizeTest, TheSameSeedPlaysTheSameRunAtEveryScreenSize) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    const scenes::RunReport first = Play(seed, kSizes[0]);
    EXPECT_EQ(first.ended, "stages") << first.Line();
    for (ScreenSize size : kSizes) {
      const scenes::RunReport run = Play(seed, size);
      EXPECT_EQ(run.Line(), first.Line()) << "seed " << seed << " at " << Name(size);
      EXPECT_EQ(run.frames, first.frames) << "seed " << seed << " at " << Name(size);
    }
  }
}

struct World {
  float logScale = 0.0f;
  float knifeScale = 0.0f;
  float knifeHeight = 0.0f;  // the knife in hand stands upright: its bounds are its size
  engine::Vector2 log, knife;
};

// The game scene a second after it opened on a screen of this size: the log has grown and the
// first knife is in hand. The camera must show the whole play area.
World Measure(ScreenSize size) {
  testsupport::HeadlessEngine headless(testsupport::HeadlessOptions{5, false});
  headless.platform().width = size.width;
  headless.platform().height = size.height;
  scenes::RegisterScenes(headless.engine());
  headless.engine().LoadSceneImmediate(scenes::kGameScene);
  headless.RunSeconds(1.0);
  World world;
  GamePlayManager* gm = GamePlayManager::instance.Get();
  EXPECT_TRUE(gm && gm->CurrentCircle() && gm->CurrentKnife());
  if (!gm || !gm->CurrentCircle() || !gm->CurrentKnife()) return world;
  auto* knifeSprite =
      gm->CurrentKnife()->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  EXPECT_TRUE(knifeSprite);
  if (!knifeSprite) return world;
  world.logScale = gm->CurrentCircle()->transform().localScale().x;
  world.knifeScale = gm->CurrentKnife()->transform().localScale().x;
  world.knifeHeight = knifeSprite->bounds().size.y;
  world.log = gm->CurrentCircle()->transform().position();
  world.knife = gm->CurrentKnife()->transform().position();

  engine::Camera* cam = engine::Camera::main();
  EXPECT_TRUE(cam);
  if (!cam) return world;
  const float shownHeight = cam->orthographicSize * 2.0f, shownWidth = cam->halfWidth() * 2.0f;
  EXPECT_GE(shownHeight, tunables::kPlayArea.y - 1e-3f);
  EXPECT_GE(shownWidth, tunables::kPlayArea.x - 1e-3f);
  EXPECT_TRUE(shownHeight < tunables::kPlayArea.y + 1e-3f ||
              shownWidth < tunables::kPlayArea.x + 1e-3f)
      << "the play area fills the screen one way: " << shownWidth << " x " << shownHeight;
  return world;
}

TEST(WorldSizeTest, TheLogAndTheKnifeKeepTheirWorldSizeAndTheViewShowsThePlayArea) {
  const World first = Measure(kSizes[0]);
  EXPECT_FLOAT_EQ(first.knifeHeight, tunables::kPlayArea.y * tunables::kKnifeHeightByScreen);
  for (ScreenSize size : kSizes) {
    SCOPED_TRACE(Name(size));
    const World world = Measure(size);
    EXPECT_EQ(world.logScale, first.logScale);
    EXPECT_EQ(world.knifeScale, first.knifeScale);
    EXPECT_EQ(world.log, first.log);
    EXPECT_EQ(world.knife, first.knife);
  }
}

}  // namespace
