// The Reduced motion switch on the real scenes: the settings panel stores it, the home screen's
// knife stops bobbing and its wheel button spinning (and start again), a hit no longer jolts the
// log, which still turns, and a cleared stage neither bursts nor grows its ring. (The screen shake
// in place of a vibration is the window's: tests/platform/sdl/GamepadTest.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "records/GameManager.h"
#include "scenes/HomeScene.h"
#include "scenes/RunDriver.h"
#include "shell/MainBG.h"

using namespace engine;

namespace {

class ReducedMotionTest : public RunDriver {
 protected:
  // How far the object's local y wanders over `seconds`.
  float Wander(GameObject* go, double seconds) {
    float lo = go->transform().localPosition().y, hi = lo;
    RunUntil(
        [&] {
          float y = go->transform().localPosition().y;
          lo = std::min(lo, y);
          hi = std::max(hi, y);
          return false;
        },
        seconds);
    return hi - lo;
  }
  // How far the home screen's decorations move over `seconds`: the knife's local y and the
  // wheel button's turn (degrees).
  struct Moved {
    float knife = 0.0f;
    float wheel = 0.0f;
  };
  Moved HomeMotion(double seconds) {
    GameObject* knife = Find("SelectedKnife");
    GameObject* wheel = Find("Wheel/Icon");
    EXPECT_TRUE(knife && wheel);
    if (!knife || !wheel) return {};
    float lo = knife->transform().localPosition().y, hi = lo;
    float turn0 = wheel->transform().localRotation(), turned = 0.0f;
    RunUntil(
        [&] {
          float y = knife->transform().localPosition().y;
          lo = std::min(lo, y);
          hi = std::max(hi, y);
          turned = std::max(turned, std::fabs(wheel->transform().localRotation() - turn0));
          return false;
        },
        seconds);
    return {hi - lo, turned};
  }
  void ExpectMoving(const char* when) {
    Moved m = HomeMotion(1.3);
    EXPECT_GT(m.knife, 20.0f) << "the knife bobs " << when;
    EXPECT_GT(m.wheel, 45.0f) << "the wheel button spins " << when;
  }
  void ExpectStill(const char* when) {
    Moved m = HomeMotion(1.3);
    EXPECT_LT(m.knife, 1e-3f) << "the knife stands " << when;
    EXPECT_LT(m.wheel, 1e-3f) << "the wheel button stands " << when;
    if (GameObject* wheel = Find("Wheel/Icon")) {
      EXPECT_FLOAT_EQ(wheel->transform().localRotation(), 0.0f) << "upright " << when;
    }
  }
};

TEST_F(ReducedMotionTest, TheSwitchStillsTheHomeKnifeAndWheelAtOnceAndOnTheNextVisit) {
  LoadScene(scenes::kHomeScene);
  ExpectMoving("by default");

  ASSERT_TRUE(Tap("Settings"));
  ASSERT_TRUE(Tap("ReducedMotionSwitch"));
  EXPECT_TRUE(GameManager::ReducedMotion());
  ExpectStill("at once");
  ASSERT_TRUE(Tap("ReducedMotionSwitch"));
  EXPECT_FALSE(GameManager::ReducedMotion());
  ExpectMoving("again");

  GameManager::SetReducedMotion(true);
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(Tap("Settings"));
  auto* sw = FindComponent<Toggle>("ReducedMotionSwitch");
  ASSERT_TRUE(sw);
  EXPECT_TRUE(sw->isOn()) << "the switch shows the stored value";
  ExpectStill("on the next visit");
}

TEST_F(ReducedMotionTest, AHitJoltsTheLogOnlyWithoutReducedMotionAndTheLogTurnsEitherWay) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    GameManager::SetReducedMotion(reduced);
    StartRun();
    ASSERT_FALSE(HasFatalFailure());
    float turn = log()->transform().localRotation();
    eng.RunSeconds(0.5);
    EXPECT_GT(std::abs(math::WrapAngle(log()->transform().localRotation() - turn)), 1.0f)
        << "the log turns";
    ThrowClear();
    ASSERT_FALSE(HasFailure());
    float jolt = Wander(log()->gameObject(), 0.1);
    if (reduced)
      EXPECT_LT(jolt, 1e-4f);
    else
      EXPECT_GT(jolt, 0.01f);
  }
}

// A cleared stage: the knives fly off the broken log, chips burst from it and a ring of the next
// colour grows over the screen; with reduced motion the knives fade where they are, no chips
// burst and the colour changes at once.
TEST_F(ReducedMotionTest, TheStageClearsBurstAndRingOnlyWithoutReducedMotion) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    GameManager::SetReducedMotion(reduced);
    StartRun();
    ASSERT_FALSE(HasFatalFailure());
    Color before = MainBG::intance->mainBg->color;
    ClearStage();
    ASSERT_FALSE(HasFailure());
    std::vector<std::pair<Ref<GameObject>, Vector2>> knives;
    for (Transform* child : log()->transform().Children())
      if (child->gameObject()->CompareTag("Knife"))
        knives.emplace_back(child->gameObject(), child->position());
    ASSERT_FALSE(knives.empty());
    // Past the last hit's few chips (half a second at most), within the burst's.
    eng.RunSeconds(0.6);
    float moved = 0.0f;
    for (auto& [knife, at] : knives)
      if (knife) moved = std::max(moved, Vector2::Distance(knife->transform().position(), at));
    int bursting = 0;
    eng.ForEachObjectOfType<ParticleSystem>(
        [&](ParticleSystem* ps) { bursting += ps->isPlaying(); });
    bool ring = MainBG::intance->roundScale->activeSelf();
    if (reduced) {
      EXPECT_LT(moved, 1e-4f) << "the knives stay where they were";
      EXPECT_EQ(bursting, 0);
      EXPECT_FALSE(ring);
      EXPECT_NE(MainBG::intance->mainBg->color, before) << "the next colour at once";
    } else {
      EXPECT_GT(moved, 0.5f) << "the knives fly off";
      EXPECT_GT(bursting, 0);
      EXPECT_TRUE(ring);
    }
  }
}

}  // namespace
