// The knife chosen in the shop is the one the run throws, and the game scene's buttons open the
// shop and the settings over the running game without touching the run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/KnifeShop.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/Content.h"
#include "scenes/RunDriver.h"
#include "shell/SettingUI.h"

using namespace engine;

namespace {

class ChosenKnifeTest : public RunDriver {
 protected:
  // The knife in hand's picture and its box colliders' sizes (in the knife's own units).
  static std::string Picture(Knife* k) {
    return k->gameObject()->GetComponent<SpriteRenderer>()->sprite.path;
  }
  static std::vector<Vector2> BoxSizes(Knife* k) {
    std::vector<Vector2> sizes;
    for (auto* box : k->gameObject()->GetComponents<BoxCollider2D>())
      sizes.push_back(box->size);
    return sizes;
  }
};

TEST_F(ChosenKnifeTest, TheNextRunThrowsTheKnifeSelectedInTheShop) {
  const KnifeDef& chosen = Content().shopKnives[2];  // knife 3 of the shop list
  GameManager::SetApple(250);
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(Tap("Shop"));
  ASSERT_TRUE(Tap("Grid/3"));
  ASSERT_TRUE(Tap("UnlockNow"));
  ASSERT_EQ(GameManager::SelectedKnifeIndex(), 3);
  ASSERT_TRUE(Tap("Grid/3"));  // confirms and closes
  ASSERT_FALSE(KnifeShop::intance->IsOpen());
  ASSERT_TRUE(Tap("Play"));
  ASSERT_TRUE(RunUntil([this] { return SceneName() == scenes::kGameScene && KnifeReady(); }, 3.0));

  Knife* k = ReadyKnife();
  EXPECT_EQ(Picture(k), chosen.sprite);
  EXPECT_FLOAT_EQ(k->speed, chosen.speed);
  std::vector<Vector2> sizes = BoxSizes(k);
  ASSERT_EQ(sizes.size(), chosen.colliders.size());
  // The blade's box stops short of the tip; the handle's is as the content gives it.
  EXPECT_NEAR(sizes[0].x, chosen.colliders[0].sizePx.x / 100.0f, 1e-4f);
  EXPECT_NEAR(sizes[1].x, chosen.colliders[1].sizePx.x / 100.0f, 1e-4f);
  EXPECT_NEAR(sizes[1].y, chosen.colliders[1].sizePx.y / 100.0f, 1e-4f);

  // Thrown, it sticks like any knife, and the next one is the chosen knife too.
  HoldLog(ClearTurn());
  Ref<Knife> first = Throw();
  ASSERT_TRUE(RunUntil([&] { return KnifeReady(); }, 2.0));
  EXPECT_TRUE(StuckInLog(first.Get()));
  EXPECT_EQ(Picture(ReadyKnife()), chosen.sprite);
}

TEST_F(ChosenKnifeTest, TheDefaultKnifeIsThrownWithNoChoiceStored) {
  StartRun();
  EXPECT_EQ(Picture(ReadyKnife()), Content().defaultKnife.sprite);
}

// A knife chosen in the shop opened over the run: the knife already in hand becomes it, in the
// same place, still the same throw of the stage.
TEST_F(ChosenKnifeTest, TheKnifeInHandFollowsAChoiceMadeDuringTheRun) {
  const KnifeDef& chosen = Content().shopKnives[2];
  GameManager::SetApple(250);
  StartRun();
  eng.RunSeconds(0.5);
  Knife* before = ReadyKnife();
  ASSERT_TRUE(before);
  Vector2 at = before->transform().position();
  ASSERT_TRUE(Tap("Shop"));
  ASSERT_TRUE(Tap("Grid/3"));
  ASSERT_TRUE(Tap("UnlockNow"));
  ASSERT_TRUE(Tap("Grid/3"));  // confirms and closes
  eng.RunFrames(2);
  Knife* now = ReadyKnife();
  ASSERT_TRUE(now);
  EXPECT_EQ(Picture(now), chosen.sprite);
  EXPECT_FLOAT_EQ(now->speed, chosen.speed);
  EXPECT_NEAR(now->transform().position().x, at.x, 1e-4f);
  EXPECT_NEAR(now->transform().position().y, at.y, 1e-4f);
  EXPECT_EQ(gm().totalSpawnKnife(), 1) << "no knife used up";
  EXPECT_EQ(knifeSpawn().transform().ChildCount(), 1u);
}

TEST_F(ChosenKnifeTest, TheShopOpensOverTheRunningGameAndItsTapsThrowNothing) {
  StartRun();
  eng.RunSeconds(0.5);
  ASSERT_TRUE(Tap("Shop"));
  ASSERT_TRUE(KnifeShop::intance && KnifeShop::intance->IsOpen());
  float before = log()->transform().rotation();
  eng.RunSeconds(0.5);
  EXPECT_NE(log()->transform().rotation(), before) << "the log keeps turning";
  // Taps on the panel, on a cell and between the controls, throw no knife.
  ASSERT_TRUE(Tap("Grid/1"));
  Tap("KnifeShop/Panel/Box/Title");
  Tap("KnifeShop/Panel");
  eng.RunSeconds(0.3);
  EXPECT_FALSE(gm().CurrentKnife()->isFire);
  EXPECT_EQ(gm().totalSpawnKnife(), 1);
  ASSERT_TRUE(Tap("CloseShop"));
  EXPECT_FALSE(KnifeShop::intance->IsOpen());
}

TEST_F(ChosenKnifeTest, TheSettingsButtonOpensTheSettingsOverTheRun) {
  StartRun();
  ASSERT_TRUE(Tap("Settings"));
  ASSERT_TRUE(SettingUI::intance);
  EXPECT_TRUE(SettingUI::intance->UIParent->activeSelf());
  ASSERT_TRUE(Tap("VibrationSwitch"));
  EXPECT_FALSE(GameManager::Vibration());
  ASSERT_TRUE(Tap("Close"));
  EXPECT_FALSE(SettingUI::intance->UIParent->activeSelf());
  EXPECT_FALSE(gm().CurrentKnife()->isFire);
}

}  // namespace
