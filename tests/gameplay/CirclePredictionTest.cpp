/*
 * Checks that a Circle can foretell its own angle: each round asks PredictRotation for the angle
 * some fixed steps ahead, runs the engine that many frames and compares the answer with the
 * transform's real rotation. One test turns a handmade log of three segments, the other the logs
 * and boss logs of the loaded game content.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "gameplay/Circle.h"
#include "scenes/Content.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

RotationVariation Segment(float time, float z, AnimationCurve curve) {
  RotationVariation r;
  r.time = time;
  r.z = z;
  r.curve = std::move(curve);
  return r;
}

class CirclePredictionTest : public testsupport::EngineTest {};

TEST_F(CirclePredictionTest, PredictsTheAngleThroughSegmentChanges) {
  auto* go = GameObject::Create("log");
  go->AddComponent<CircleCollider2D>()->radius = 2.0f;
  auto* c = go->AddComponent<Circle>();
  c->RandomRotation = {Segment(0.5f, 120.0f, AnimationCurve::EaseInOut(0, 0, 1, 1)),
                       Segment(0.7f, -200.0f, AnimationCurve::Linear(0, 0, 1, 1)),
                       Segment(0.4f, 0.0f, AnimationCurve::Linear(0, 0, 1, 1))};
  engine.Tick();  // the log starts turning in its first frame
  for (int i = 0; i < 240; ++i) {
    // The 12 steps asked for and the 12 frames run below must stay equal, with a frame lasting one
    // fixed step.
    float predicted = c->PredictRotation(12 * kFixedStep);
    engine.RunFrames(12);
    float actual = go->transform().localRotation();
    EXPECT_NEAR(math::DeltaAngle(predicted, actual), 0.0f, 0.5f) << "frame " << i * 12;
    // The extra frame makes a round 13 frames long, so predictions start at shifting points within
    // the segments.
    engine.RunFrames(1);
  }
}

}  // namespace

namespace {

TEST_F(CirclePredictionTest, PredictsEveryLogOfTheContent) {
  GameContent content;
  ASSERT_TRUE(LoadGameContent(content));
  std::vector<LogDef> logs = content.logs;
  for (const BossDef& b : content.bosses)
    logs.push_back(b.log);
  for (const LogDef& def : logs) {
    headless.Restart();  // each log on a fresh engine
    auto* go = GameObject::Create(def.name);
    go->AddComponent<CircleCollider2D>()->radius = 2.0f;
    auto* c = go->AddComponent<Circle>();
    c->RandomRotation = def.rotation;
    engine.Tick();
    // Keeps the largest miss of the 300 rounds, so a bad log fails once, under its name.
    float worst = 0.0f;
    for (int i = 0; i < 300; ++i) {
      float predicted = c->PredictRotation(8 * kFixedStep);
      engine.RunFrames(8);
      worst =
          std::max(worst, std::abs(math::DeltaAngle(predicted, go->transform().localRotation())));
      engine.RunFrames(3);
    }
    EXPECT_LT(worst, 0.5f) << def.name;
  }
}

}  // namespace
