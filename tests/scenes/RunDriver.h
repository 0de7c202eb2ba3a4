// A test fixture that plays the real game scene headless by hand (on the game fixture of
// support/GameTest.h): it starts a run, throws, waits frame by frame for conditions, and can hold
// the log still so that a throw lands exactly where a test wants it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/ports/Platform.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/Circle.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "gameplay/KnifeCounter.h"
#include "records/GameManager.h"
#include "scenes/GameScene.h"
#include "support/GameTest.h"
#include "support/LogAim.h"
#include "wallet/BTC_Manager.h"

class RunDriver : public testsupport::GameTest {
 protected:
  // Loads the game scene and runs until the first knife is in hand. A start stage other than 1
  // uses the controller's debug start.
  void StartRun(int startStage = 1) {
    eng.LoadSceneImmediate(scenes::kGameScene);
    ASSERT_TRUE(GamePlayManager::instance);
    if (startStage != 1) {
      gm().isDebug = true;
      gm().cLevel = startStage;
    }
    ASSERT_TRUE(RunUntil([this] { return KnifeReady(); }, 3.0)) << "no knife in hand";
  }

  GamePlayManager& gm() { return *GamePlayManager::instance; }
  Circle* log() { return gm().CurrentCircle(); }
  engine::GameObject& knifeSpawn() { return *gm().sceneRefs().KnifeSpawnPoint; }
  int money() { return BTC::BTC_Manager::instance->Money(); }

  // The knife in hand, not yet thrown and slid onto the spawn point.
  Knife* ReadyKnife() {
    Knife* k = gm().CurrentKnife();
    if (!k || k->isFire) return nullptr;
    if (std::abs(k->transform().localPosition().y) > 1e-4f) return nullptr;
    return k;
  }
  bool KnifeReady() { return ReadyKnife() != nullptr; }

  // Stops the current log turning (once it has grown to full size) and turns it to `degrees`.
  // Only the first call per log cancels its tweens, so a jolt in progress is not cut short.
  void HoldLog(float degrees) {
    Circle* c = log();
    ASSERT_NE(c, nullptr);
    if (_held.Get() != c) {
      ASSERT_TRUE(RunUntil(testsupport::LogGrown(*c), 2.0));
      engine::KillTweensOf(c->gameObject());
      _held = c;
    }
    c->transform().SetLocalRotation(degrees);
  }

  // The log turn that puts the point the knife flies at (the bottom of the log) farthest from
  // every knife and apple on the rim.
  float ClearTurn() { return testsupport::ClearTurn(*log()); }

  // Taps the throw control once the knife is in hand; returns the knife thrown.
  Knife* Throw() {
    Knife* k = nullptr;
    EXPECT_TRUE(RunUntil([&] { return (k = ReadyKnife()) != nullptr; }, 3.0)) << "no knife";
    if (k) gm().KnifeShootBtnClick();
    return k;
  }

  bool StuckInLog(Knife* k) {
    Circle* c = log();
    return c && k && k->transform().Parent() == &c->transform();
  }

  // Holds the log with a clear bottom, throws, and waits until the knife has stuck.
  Knife* ThrowClear() {
    HoldLog(ClearTurn());
    engine::Ref<Knife> k = Throw();
    EXPECT_TRUE(
        RunUntil([&] { return !k || StuckInLog(k.Get()) || GameManager::isGameOver; }, 2.0));
    EXPECT_TRUE(k && StuckInLog(k.Get())) << "the knife did not stick";
    return k.Get();
  }

  // Sticks every knife the current log still needs, the last one breaking it.
  void ClearStage() {
    Circle* c = log();
    ASSERT_NE(c, nullptr);
    engine::Ref<Circle> ref = c;
    while (ref && !::testing::Test::HasFailure() &&
           static_cast<int>(ref->hitedKnife.size()) < ref->totalKnife)
      ThrowClear();
  }

  // Runs until the next stage's log is in place with a knife in hand.
  void AwaitNextStage(int stage) {
    ASSERT_TRUE(
        RunUntil([&] { return GameManager::Stage() == stage && log() && KnifeReady(); }, 5.0))
        << "stage " << stage << " did not come";
  }

 private:
  engine::Ref<Circle> _held;
};
