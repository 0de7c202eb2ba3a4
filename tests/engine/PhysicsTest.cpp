#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

constexpr float kDt = kFixedStep;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Box2D integrates velocity before position, so a constant acceleration moves a body this far
// in `frames` steps from rest.
Vector2 DistanceFromRest(Vector2 acceleration, int frames) {
  return acceleration * (kDt * kDt * static_cast<float>(frames * (frames + 1)) * 0.5f);
}

class ContactProbe : public Component {
 public:
  std::vector<Collision2D> hits;
  std::vector<Collider2D*> triggers;
  std::function<void(const Collision2D&)> onHit;

  void OnCollisionEnter2D(const Collision2D& collision) override {
    hits.push_back(collision);
    if (onHit) onHit(collision);
  }
  void OnTriggerEnter2D(Collider2D* other) override { triggers.push_back(other); }
};

struct Thing {
  GameObject* go = nullptr;
  Rigidbody2D* body = nullptr;
  Collider2D* collider = nullptr;
  ContactProbe* probe = nullptr;
};

GameObject* MakeObject(const std::string& name, Vector2 position, Transform* parent = nullptr) {
  auto* go = GameObject::Create(name, parent);
  go->transform().SetPosition(position);
  return go;
}

Rigidbody2D* AddBody(GameObject* go, RigidbodyType2D type, float gravityScale = 0.0f) {
  auto* body = go->AddComponent<Rigidbody2D>();
  body->SetBodyType(type);
  body->SetGravityScale(gravityScale);
  return body;
}

BoxCollider2D* AddBox(GameObject* go, Vector2 size) {
  auto* box = go->AddComponent<BoxCollider2D>();
  box->size = size;
  return box;
}

CircleCollider2D* AddCircle(GameObject* go, float radius) {
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->radius = radius;
  return circle;
}

// A small weightless dynamic box, ready to be thrown.
Thing Knife(const std::string& name, Vector2 position, Vector2 size = {0.2f, 1.0f}) {
  Thing k;
  k.go = MakeObject(name, position);
  k.body = AddBody(k.go, RigidbodyType2D::Dynamic);
  k.body->SetBullet(true);
  k.collider = AddBox(k.go, size);
  k.probe = k.go->AddComponent<ContactProbe>();
  return k;
}

// A log: a circle with no body of its own.
Thing Log(Vector2 position, float radius, Transform* parent = nullptr) {
  Thing l;
  l.go = MakeObject("log", position, parent);
  l.go->SetTag("Wood");
  l.collider = AddCircle(l.go, radius);
  l.probe = l.go->AddComponent<ContactProbe>();
  return l;
}

// Every case of a table runs on a fresh engine: nothing of the last case's world is left.
class PhysicsTest : public testsupport::EngineTest {};

TEST_F(PhysicsTest, DynamicBodyFallsByGravityTimesItsScaleAndItsTransformFollows) {
  struct Case {
    const char* what;
    bool setGravity;
    Vector2 gravity;
    float scale;
  };
  const Case cases[] = {
      {"default gravity", false, Physics2D::kDefaultGravity, 1.0f},
      {"gravity scale 0 floats", false, Physics2D::kDefaultGravity, 0.0f},
      {"gravity scale 2.5", false, Physics2D::kDefaultGravity, 2.5f},
      {"gravity set on the module", true, {1.0f, -5.0f}, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless.Restart();
    if (c.setGravity) Physics2D::SetGravity(c.gravity);
    EXPECT_EQ(Physics2D::gravity(), c.gravity);
    const Vector2 start{1.0f, 10.0f};
    auto* go = MakeObject("crate", start);
    auto* body = AddBody(go, RigidbodyType2D::Dynamic, c.scale);
    AddBox(go, {1.0f, 1.0f});

    const int frames = 60;
    engine.RunFrames(frames);
    Vector2 acceleration = c.gravity * c.scale;
    ExpectNear(body->velocity(), acceleration * (kDt * frames), 1e-3f);
    ExpectNear(go->transform().position(), start + DistanceFromRest(acceleration, frames), 1e-3f);
    EXPECT_EQ(go->transform().position(), body->position());
  }
}

TEST_F(PhysicsTest, ForceAndImpulseChangeVelocityByTheSetMass) {
  for (ForceMode2D mode : {ForceMode2D::Impulse, ForceMode2D::Force}) {
    SCOPED_TRACE(mode == ForceMode2D::Impulse ? "impulse" : "force");
    headless.Restart();
    auto* go = MakeObject("knife", {0.0f, 0.0f});
    auto* body = AddBody(go, RigidbodyType2D::Dynamic);
    body->SetMass(2.0f);
    // Two shapes whose area is not 2: the mass must not follow them.
    AddBox(go, {0.2f, 1.0f})->offset = {0.0f, 0.3f};
    AddBox(go, {0.3f, 0.5f})->offset = {0.0f, -0.4f};
    engine.Tick();

    const Vector2 push{3.0f, 4.0f};
    body->AddForce(push, mode);
    Vector2 expected = push / body->mass();
    if (mode == ForceMode2D::Impulse) {
      ExpectNear(body->velocity(), expected, 1e-5f);
    } else {
      expected = expected * kDt;  // a force acts over one step
    }
    engine.Tick();
    ExpectNear(body->velocity(), expected, 1e-5f);
    engine.RunFrames(30);
    ExpectNear(body->velocity(), expected, 1e-5f);
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
  }
}

TEST_F(PhysicsTest, AngularVelocityIsInDegreesPerSecondUnlessRotationIsFrozen) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    headless.Restart();
    auto* go = MakeObject("knife", {0.0f, 0.0f});
    auto* body = AddBody(go, RigidbodyType2D::Dynamic);
    AddBox(go, {0.2f, 1.0f});
    body->SetFreezeRotation(frozen);
    body->SetAngularVelocity(90.0f);
    const float expectedSpeed = frozen ? 0.0f : 90.0f;
    EXPECT_FLOAT_EQ(body->angularVelocity(), expectedSpeed);

    engine.RunFrames(60);
    EXPECT_NEAR(body->angularVelocity(), expectedSpeed, 1e-3f);
    EXPECT_NEAR(go->transform().rotation(), expectedSpeed * 60.0f * kDt, 1e-3f);
  }
}

TEST_F(PhysicsTest, ThrownKnifeHitsBodilessLogOnceOnBothSidesAndSticksFromTheHandler) {
  Thing log = Log({0.0f, 5.0f}, 1.0f);
  Thing knife = Knife("knife", {3.0f, 0.0f});
  knife.body->SetBodyType(RigidbodyType2D::Kinematic);
  // What the game does on a hit: stop the knife and hang it on the log. Box2D refuses both
  // while it steps, so this only works when handlers run after the step.
  knife.probe->onHit = [&](const Collision2D& hit) {
    if (!hit.gameObject->CompareTag("Wood")) return;
    knife.body->SetBodyType(RigidbodyType2D::Kinematic);
    knife.go->transform().SetParent(&hit.gameObject->transform());
  };
  engine.Tick();

  // Lined up and thrown in the same frame: from x = 3 it would miss the log.
  knife.go->transform().SetPosition({0.0f, 0.0f});
  const Vector2 throwVelocity{0.0f, 20.0f};
  knife.body->SetBodyType(RigidbodyType2D::Dynamic);
  knife.body->AddForce(throwVelocity * knife.body->mass(), ForceMode2D::Impulse);
  engine.RunFrames(30);

  ASSERT_EQ(knife.probe->hits.size(), 1u);
  ASSERT_EQ(log.probe->hits.size(), 1u);
  const Collision2D& mine = knife.probe->hits[0];
  EXPECT_EQ(mine.gameObject, log.go);
  EXPECT_EQ(mine.collider, log.collider);
  EXPECT_EQ(mine.otherCollider, knife.collider);
  EXPECT_EQ(mine.rigidbody, nullptr);
  ASSERT_GE(mine.contactCount(), 1);
  // Where the blade meets the bottom of the log, the normal pointing back at the knife.
  ExpectNear(mine.GetContact(0).point, {0.0f, 4.0f}, 0.05f);
  ExpectNear(mine.GetContact(0).normal, {0.0f, -1.0f}, 1e-3f);
  ExpectNear(mine.relativeVelocity, -throwVelocity, 0.5f);

  const Collision2D& theirs = log.probe->hits[0];
  EXPECT_EQ(theirs.gameObject, knife.go);
  EXPECT_EQ(theirs.collider, knife.collider);
  EXPECT_EQ(theirs.otherCollider, log.collider);
  EXPECT_EQ(theirs.rigidbody, knife.body);
  ASSERT_GE(theirs.contactCount(), 1);
  ExpectNear(theirs.GetContact(0).point, {0.0f, 4.0f}, 0.05f);
  ExpectNear(theirs.GetContact(0).normal, {0.0f, 1.0f}, 1e-3f);
  ExpectNear(theirs.relativeVelocity, throwVelocity, 0.5f);

  EXPECT_EQ(knife.body->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(knife.body->velocity(), Vector2{});
  EXPECT_EQ(knife.go->transform().Parent(), &log.go->transform());
  Vector2 stuckAt = knife.go->transform().position();
  EXPECT_LT(stuckAt.y, 4.0f);
  engine.RunFrames(30);
  EXPECT_EQ(knife.go->transform().position(), stuckAt);
  EXPECT_EQ(knife.probe->hits.size(), 1u);
}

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

TEST_F(PhysicsTest, TriggerOnKinematicBodyTellsBothSidesAndDoesNotDeflect) {
  auto* apple = MakeObject("apple", {0.0f, 3.0f});
  AddBody(apple, RigidbodyType2D::Kinematic);
  auto* appleCircle = AddCircle(apple, 0.5f);
  appleCircle->isTrigger = true;
  auto* appleProbe = apple->AddComponent<ContactProbe>();

  Thing knife = Knife("knife", {0.0f, 0.0f}, {0.2f, 0.2f});
  const Vector2 velocity{0.0f, 10.0f};
  knife.body->SetVelocity(velocity);
  engine.RunFrames(60);

  ASSERT_EQ(appleProbe->triggers.size(), 1u);
  EXPECT_EQ(appleProbe->triggers[0], knife.collider);
  ASSERT_EQ(knife.probe->triggers.size(), 1u);
  EXPECT_EQ(knife.probe->triggers[0], appleCircle);
  EXPECT_TRUE(appleProbe->hits.empty());
  EXPECT_TRUE(knife.probe->hits.empty());
  EXPECT_EQ(knife.body->velocity(), velocity);
  EXPECT_EQ(knife.go->transform().position().x, 0.0f);
  EXPECT_NEAR(knife.go->transform().position().y, 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, DisabledColliderNeitherCollidesNorTriggers) {
  struct Case {
    const char* what;
    bool disableTarget;
    bool disableKnife;
    bool trigger;
    bool enableAgain;
  };
  const Case cases[] = {
      {"target disabled", true, false, false, false},
      {"trigger target disabled", true, false, true, false},
      {"knife disabled", false, true, false, false},
      {"knife disabled against a trigger", false, true, true, false},
      {"target enabled again", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless.Restart();
    auto* target = MakeObject("target", {0.0f, 3.0f});
    AddBody(target, RigidbodyType2D::Kinematic);
    auto* targetBox = AddBox(target, {1.0f, 0.5f});
    targetBox->isTrigger = c.trigger;
    auto* targetProbe = target->AddComponent<ContactProbe>();
    Thing knife = Knife("knife", {0.0f, 0.0f}, {0.2f, 0.2f});
    engine.Tick();  // the shapes exist before they are disabled

    if (c.disableTarget) targetBox->SetEnabled(false);
    if (c.disableKnife) knife.collider->SetEnabled(false);
    engine.Tick();
    if (c.enableAgain) targetBox->SetEnabled(true);
    const Vector2 velocity{0.0f, 10.0f};
    knife.body->SetVelocity(velocity);
    engine.RunFrames(60);

    size_t expected = c.enableAgain ? 1u : 0u;
    EXPECT_EQ(targetProbe->hits.size() + targetProbe->triggers.size(), expected);
    EXPECT_EQ(knife.probe->hits.size() + knife.probe->triggers.size(), expected);
    if (!c.enableAgain) {
      EXPECT_EQ(knife.body->velocity(), velocity);
      EXPECT_GT(knife.go->transform().position().y, 5.0f);
    }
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

TEST_F(PhysicsTest, HandlerThatDestroysTheOtherObjectLeavesDispatchSafe) {
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    headless.Restart();
    Thing log = Log({0.0f, 5.0f}, 1.0f);
    Ref<GameObject> logHandle = log.go;
    // Two knives reach the log in the same step: the second contact names a destroyed log.
    Thing left = Knife("left", {-0.3f, 0.0f}, {0.2f, 0.2f});
    Thing right = Knife("right", {0.3f, 0.0f}, {0.2f, 0.2f});
    Ref<GameObject> leftHandle = left.go;
    Ref<GameObject> rightHandle = right.go;
    int knifeHits = 0;
    for (Thing* k : {&left, &right}) {
      k->probe->onHit = [&](const Collision2D& hit) {
        ++knifeHits;
        if (immediate) {
          DestroyImmediate(hit.gameObject);
        } else {
          Destroy(hit.gameObject);
        }
      };
      k->body->SetVelocity({0.0f, 10.0f});
    }
    engine.RunFrames(60);

    EXPECT_EQ(knifeHits, 1);
    EXPECT_FALSE(logHandle);
    EXPECT_TRUE(leftHandle);
    EXPECT_TRUE(rightHandle);
  }
}

TEST_F(PhysicsTest, FastBulletDoesNotTunnelThroughAThinPlate) {
  for (auto plateType : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    SCOPED_TRACE(plateType == RigidbodyType2D::Kinematic ? "kinematic plate" : "dynamic plate");
    headless.Restart();
    auto* plate = MakeObject("plate", {0.0f, 5.0f});
    auto* plateBody = AddBody(plate, plateType);
    plateBody->SetMass(50.0f);
    AddBox(plate, {2.0f, 0.05f});
    // At 60 units/s the bullet moves 1 unit a step: from 0.5 its steps end at 4.5 and 5.5, never
    // overlapping the plate.
    Thing bullet = Knife("bullet", {0.0f, 0.5f}, {0.1f, 0.1f});
    bullet.body->SetVelocity({0.0f, 60.0f});
    engine.RunFrames(30);

    EXPECT_EQ(bullet.probe->hits.size(), 1u);
    EXPECT_LT(bullet.go->transform().position().y, plate->transform().position().y);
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

}  // namespace

// The program's own timer stands in for Box2D's (Physics2D.cpp): a step that takes well over a
// millisecond of work still reports no time in its profile, so the library called ours.
TEST(BoxTimers, BoxTimersAreFree) {
  b2World world({0.0f, -10.0f});
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  for (int i = 0; i < 400; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(static_cast<float>(i % 20) * 0.3f, static_cast<float>(i / 20) * 0.3f);
    world.CreateBody(&def)->CreateFixture(&box, 1.0f);
  }
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i)
    world.Step(kDt, 8, 3);
  const auto spent = std::chrono::steady_clock::now() - start;
  ASSERT_GT(spent, std::chrono::milliseconds(1)) << "too little work to tell the timers apart";
  EXPECT_EQ(world.GetProfile().step, 0.0f);
  EXPECT_EQ(world.GetProfile().collide, 0.0f);
  EXPECT_EQ(world.GetProfile().solve, 0.0f);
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
