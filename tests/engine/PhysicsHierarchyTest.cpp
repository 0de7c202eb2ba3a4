// The physics of bodies in a hierarchy: knives stuck in a turning log, carried by its body or on
// their own, scaled logs, bodies switched off and on, colliders finding their nearest body, and a
// body at rest waiting for a step with something dynamic.
#include <gtest/gtest.h>

#include "engine/PhysicsTestSupport.h"

using namespace engine;
using namespace engine::physicstest;

namespace {

// A knife stuck in a wheel, whether the wheel has no body, or one that carries the knife.
struct WheelCase {
  const char* what;
  bool body;
  RigidbodyType2D type;
};
const WheelCase kWheels[] = {
    {"a wheel without a body", false, RigidbodyType2D::Static},
    {"a kinematic wheel", true, RigidbodyType2D::Kinematic},
    {"a static wheel", true, RigidbodyType2D::Static},
};

TEST_F(PhysicsTest, KinematicChildTurnsWithItsParentAndIsHitWhereItIsNow) {
  for (const WheelCase& c : kWheels) {
    SCOPED_TRACE(c.what);
    headless.Restart();
    auto* wheel = MakeObject("wheel", {0.0f, 0.0f});
    if (c.body) AddBody(wheel, c.type);
    auto* stuck = MakeObject("stuck", {0.0f, -2.0f}, &wheel->transform());
    auto* stuckBody = AddBody(stuck, RigidbodyType2D::Kinematic);
    auto* stuckBox = AddBox(stuck, {1.0f, 0.2f});
    auto* stuckProbe = stuck->AddComponent<ContactProbe>();

    // A quarter turn, as the rotation tween would give it, frame by frame.
    for (int i = 0; i < 30; ++i) {
      wheel->transform().Rotate(3.0f);
      engine.Tick();
      EXPECT_EQ(stuckBody->position(), stuck->transform().position());
      EXPECT_NEAR(stuckBody->rotation(), stuck->transform().rotation(), 1e-4f);
    }
    ExpectNear(stuck->transform().position(), {2.0f, 0.0f}, 1e-4f);

    // This path only crosses the turned box: where it started, at (0, -2), it would be missed.
    Thing knife = Knife("knife", {2.0f, -3.0f}, {0.1f, 0.5f});
    knife.body->SetVelocity({0.0f, 20.0f});
    engine.RunFrames(30);
    ASSERT_EQ(knife.probe->hits.size(), 1u);
    EXPECT_EQ(knife.probe->hits[0].collider, stuckBox);
    EXPECT_EQ(knife.probe->hits[0].rigidbody, stuckBody);
    EXPECT_EQ(stuckBox->attachedRigidbody(), stuckBody);
    ASSERT_EQ(stuckProbe->hits.size(), 1u);
    EXPECT_EQ(stuckProbe->hits[0].collider, knife.collider);
    EXPECT_EQ(stuckProbe->hits[0].rigidbody, knife.body);
    EXPECT_LT(knife.go->transform().position().y, 0.0f);
    ExpectNear(stuck->transform().position(), {2.0f, 0.0f}, 1e-4f);

    // Given a velocity, it moves by it, away from the wheel.
    const Vector2 before = stuck->transform().position();
    stuckBody->SetVelocity({0.0f, 2.0f});
    engine.RunFrames(30);
    ExpectNear(stuck->transform().position(), before + Vector2{0.0f, 1.0f}, 1e-3f);
    EXPECT_EQ(stuckBody->position(), stuck->transform().position());
  }
}

TEST_F(PhysicsTest, ScalingTheLogRebuildsItsCircleAtTheNewSize) {
  struct Case {
    const char* what;
    bool scaleParent;
    float startScale;
  };
  const Case cases[] = {
      {"own scale", false, 0.2f},
      {"parent scale", true, 0.2f},
      {"own scale from zero", false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless.Restart();
    auto* holder = MakeObject("holder", {0.0f, 5.0f});
    Thing log = Log({0.0f, 5.0f}, 0.5f, &holder->transform());
    Transform& scaled = c.scaleParent ? holder->transform() : log.go->transform();
    scaled.SetLocalScale(c.startScale);
    engine.RunFrames(3);  // built at the small size

    const float endScale = 2.0f;
    scaled.SetLocalScale(endScale);
    Thing knife = Knife("knife", {0.0f, 0.0f}, {0.2f, 0.2f});
    knife.body->SetVelocity({0.0f, 10.0f});
    engine.RunFrames(60);

    ASSERT_EQ(knife.probe->hits.size(), 1u);
    ASSERT_GE(knife.probe->hits[0].contactCount(), 1);
    float bottom = 5.0f - 0.5f * endScale;
    ExpectNear(knife.probe->hits[0].GetContact(0).point, {0.0f, bottom}, 0.05f);
  }
}

TEST_F(PhysicsTest, DisabledBodyLeavesItsColliderStaticUntilEnabledAgain) {
  auto* crate = MakeObject("crate", {0.0f, 5.0f});
  auto* crateBody = AddBody(crate, RigidbodyType2D::Dynamic, 1.0f);
  auto* crateBox = AddBox(crate, {1.0f, 1.0f});
  auto* crateProbe = crate->AddComponent<ContactProbe>();
  engine.RunFrames(10);
  float heldAt = crate->transform().position().y;
  ASSERT_LT(heldAt, 5.0f);

  crateBody->SetEnabled(false);
  EXPECT_EQ(crateBox->attachedRigidbody(), nullptr);
  Thing knife = Knife("knife", {0.0f, heldAt - 3.0f}, {0.2f, 0.2f});
  // Bounce off with colliders disabled, as a knife does off a stuck one.
  knife.probe->onHit = [&](const Collision2D&) {
    knife.collider->SetEnabled(false);
    knife.body->SetVelocity({0.0f, -5.0f});
  };
  knife.body->SetVelocity({0.0f, 10.0f});
  engine.RunFrames(30);
  EXPECT_EQ(crate->transform().position().y, heldAt);
  ASSERT_EQ(knife.probe->hits.size(), 1u);
  EXPECT_EQ(knife.probe->hits[0].collider, crateBox);
  EXPECT_EQ(knife.probe->hits[0].rigidbody, nullptr);
  ASSERT_EQ(crateProbe->hits.size(), 1u);
  EXPECT_EQ(crateProbe->hits[0].rigidbody, knife.body);
  EXPECT_LT(knife.body->velocity().y, 0.0f);

  crateBody->SetEnabled(true);
  EXPECT_EQ(crateBox->attachedRigidbody(), crateBody);
  engine.RunFrames(10);
  EXPECT_LT(crate->transform().position().y, heldAt);
  EXPECT_EQ(crateProbe->hits.size(), 1u);
}

TEST_F(PhysicsTest, ReleasedKnifeFallsFreeOfItsTurningLog) {
  for (const WheelCase& c : kWheels) {
    SCOPED_TRACE(c.what);
    headless.Restart();
    auto* log = MakeObject("log", {0.0f, 3.0f});
    if (c.body) AddBody(log, c.type);
    auto* knife = MakeObject("knife", {0.0f, 1.5f}, &log->transform());
    auto* body = AddBody(knife, RigidbodyType2D::Kinematic);
    body->SetFreezeRotation(true);
    AddBox(knife, {0.2f, 1.0f});
    for (int i = 0; i < 10; ++i) {
      log->transform().Rotate(2.0f);
      engine.Tick();
    }
    ExpectNear(body->position(), log->transform().TransformPoint({0.0f, -1.5f}), 1e-4f);

    // The end of a stage: the stuck knife drops while the log keeps turning.
    const Vector2 releasedAt = knife->transform().position();
    const float releasedRotation = knife->transform().rotation();
    const float gravityScale = 2.5f;
    const Vector2 kick{0.0f, 2.0f};
    const float spin = 180.0f;
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetGravityScale(gravityScale);
    body->SetFreezeRotation(false);
    body->SetAngularVelocity(spin);
    body->AddForce(kick * body->mass(), ForceMode2D::Impulse);
    const int frames = 30;
    for (int i = 0; i < frames; ++i) {
      log->transform().Rotate(2.0f);
      engine.Tick();
    }

    EXPECT_EQ(knife->transform().Parent(), &log->transform());
    Vector2 fall = DistanceFromRest(Physics2D::gravity() * gravityScale, frames);
    ExpectNear(knife->transform().position(), releasedAt + kick * (kDt * frames) + fall, 1e-3f);
    EXPECT_NEAR(knife->transform().rotation(), releasedRotation + spin * kDt * frames, 1e-2f);
  }
}

TEST_F(PhysicsTest, ColliderKeepsFindingTheNearestBodyAsTheHierarchyAndBodiesChange) {
  // outer (body) > inner (body) > blade (collider); a spare body elsewhere.
  auto* outer = MakeObject("outer", {0.0f, 0.0f});
  auto* outerBody = AddBody(outer, RigidbodyType2D::Kinematic);
  auto* inner = MakeObject("inner", {0.0f, 1.0f}, &outer->transform());
  auto* innerBody = AddBody(inner, RigidbodyType2D::Kinematic);
  auto* blade = MakeObject("blade", {0.0f, 2.0f}, &inner->transform());
  auto* box = AddBox(blade, {0.2f, 1.0f});
  auto* spare = MakeObject("spare", {5.0f, 0.0f});
  auto* spareBody = AddBody(spare, RigidbodyType2D::Kinematic);

  struct Step {
    const char* what;
    std::function<void()> change;
    Rigidbody2D* expected;
  };
  const Step steps[] = {
      {"the nearest body", [] {}, innerBody},
      {"moved under another body", [&] { blade->transform().SetParent(&spare->transform()); },
       spareBody},
      {"moved back", [&] { blade->transform().SetParent(&inner->transform()); }, innerBody},
      {"its body disabled", [&] { innerBody->SetEnabled(false); }, outerBody},
      {"its parent moved under another body",
       [&] { inner->transform().SetParent(&spare->transform()); }, spareBody},
      {"that body destroyed", [&] { engine.Destroy(spareBody); }, nullptr},
      {"its own body enabled again", [&] { innerBody->SetEnabled(true); }, innerBody},
      {"its parent back under the outer body, its body disabled",
       [&] {
         inner->transform().SetParent(&outer->transform());
         innerBody->SetEnabled(false);
       },
       outerBody},
      {"the outer object inactive", [&] { outer->SetActive(false); }, nullptr},
      {"active again", [&] { outer->SetActive(true); }, outerBody},
      {"made a root", [&] { blade->transform().SetParent(nullptr); }, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    engine.Tick();
    // Asked twice: found, then kept.
    EXPECT_EQ(box->attachedRigidbody(), step.expected);
    EXPECT_EQ(box->attachedRigidbody(), step.expected);
  }

  // A thrown knife meets the blade where it is now and is told about its body: none.
  Vector2 at = blade->transform().position();
  Thing knife = Knife("knife", at - Vector2{0.0f, 3.0f}, {0.1f, 0.5f});
  knife.body->SetVelocity({0.0f, 20.0f});
  engine.RunFrames(30);
  ASSERT_EQ(knife.probe->hits.size(), 1u);
  EXPECT_EQ(knife.probe->hits[0].collider, box);
  EXPECT_EQ(knife.probe->hits[0].rigidbody, nullptr);
}

// With nothing dynamic in the world a kinematic body at rest moves in Box2D only later, but its
// pose reads as moved at once, also after its body was made again.
TEST_F(PhysicsTest, AWaitingBodyReadsWhereItsTransformPutIt) {
  auto* wheel = MakeObject("wheel", {0.0f, 0.0f});
  auto* body = AddBody(wheel, RigidbodyType2D::Kinematic);
  AddBox(wheel, {1.0f, 0.2f});
  engine.Tick();
  wheel->transform().SetPosition({1.0f, 2.0f});
  wheel->transform().SetRotation(30.0f);
  engine.Tick();
  EXPECT_EQ(body->position(), (Vector2{1.0f, 2.0f}));
  EXPECT_NEAR(body->rotation(), 30.0f, 1e-4f);
  body->SetEnabled(false);
  wheel->transform().SetPosition({-3.0f, 0.5f});
  body->SetEnabled(true);
  EXPECT_EQ(body->position(), (Vector2{-3.0f, 0.5f}));
  engine.Tick();
  EXPECT_EQ(body->position(), (Vector2{-3.0f, 0.5f}));
}

}  // namespace
