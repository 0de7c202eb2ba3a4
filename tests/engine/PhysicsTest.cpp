// Bodies, forces, contacts and triggers of the 2D physics, and Box2D's step timers.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <chrono>

#include "engine/PhysicsTestSupport.h"

using namespace engine;
using namespace engine::physicstest;

namespace {

// With kDt at 1/60, 60 frames are one second. In the last case gravity (1, -5) times scale 2.5 is
// an acceleration of (2.5, -12.5), which is also the final velocity. DistanceFromRest multiplies
// it by 60 * 61 / 2 / 3600 = 0.5083, so the crate ends near (2.27, 3.65).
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
    // Read before any step: the rows that set no gravity must see the default, the last row its
    // own value.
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
    // Compared exactly, unlike the checks above: the transform of a root object has to carry the
    // body's own position.
    EXPECT_EQ(go->transform().position(), body->position());
  }
}

// With mass 2 a push of (3, 4) gives an impulse (1.5, 2) of velocity, while a force acting for
// 1/60 s gives (0.025, 0.033). The two boxes have a combined area of only 0.35, so a mass
// recomputed from the shapes would show up in both numbers.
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
    // An impulse must show in the velocity before the next step. A force becomes visible only once
    // a step has integrated it, so that mode is first checked after the Tick below.
    if (mode == ForceMode2D::Impulse) {
      ExpectNear(body->velocity(), expected, 1e-5f);
    } else {
      expected = expected * kDt;  // a force acts over one step
    }
    engine.Tick();
    ExpectNear(body->velocity(), expected, 1e-5f);
    // AddForce must act once: if the force stayed applied, the velocity would grow with each of
    // these frames. AddBody's default gravity scale of 0 keeps gravity out of the sum.
    engine.RunFrames(30);
    ExpectNear(body->velocity(), expected, 1e-5f);
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
  }
}

// At 90 degrees per second, 60 frames of 1/60 s turn the free knife by 90 degrees. A setter that
// passed degrees on as radians would miss both the speed and the angle.
TEST_F(PhysicsTest, AngularVelocityIsInDegreesPerSecondUnlessRotationIsFrozen) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    headless.Restart();
    auto* go = MakeObject("knife", {0.0f, 0.0f});
    auto* body = AddBody(go, RigidbodyType2D::Dynamic);
    AddBox(go, {0.2f, 1.0f});
    body->SetFreezeRotation(frozen);
    // The freeze is already in force here, so for the frozen knife the speed must read 0 straight
    // away, before any step runs.
    body->SetAngularVelocity(90.0f);
    const float expectedSpeed = frozen ? 0.0f : 90.0f;
    EXPECT_FLOAT_EQ(body->angularVelocity(), expectedSpeed);

    engine.RunFrames(60);
    EXPECT_NEAR(body->angularVelocity(), expectedSpeed, 1e-3f);
    EXPECT_NEAR(go->transform().rotation(), expectedSpeed * 60.0f * kDt, 1e-3f);
  }
}

// The knife is 1 high and centred at 0, so its tip starts at 0.5 and the log's lowest point is at
// 4. At 20 units/s it covers 1/3 unit a step and crosses the gap of 3.5 in about 11 steps, well
// inside the 30 frames run after the throw.
TEST_F(PhysicsTest, ThrownKnifeHitsBodilessLogOnceOnBothSidesAndSticksFromTheHandler) {
  Thing log = Log({0.0f, 5.0f}, 1.0f);
  Thing knife = Knife("knife", {3.0f, 0.0f});
  // Box2D applies impulses to dynamic bodies only, so the throw below has to switch the type back
  // before it calls AddForce.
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
  // Multiplying by the mass cancels the division an impulse makes, so the knife leaves at
  // throwVelocity whatever it weighs.
  knife.body->AddForce(throwVelocity * knife.body->mass(), ForceMode2D::Impulse);
  engine.RunFrames(30);

  // These two are assertions that end the test, since hits[0] is read from both lists below.
  ASSERT_EQ(knife.probe->hits.size(), 1u);
  ASSERT_EQ(log.probe->hits.size(), 1u);
  const Collision2D& mine = knife.probe->hits[0];
  EXPECT_EQ(mine.gameObject, log.go);
  EXPECT_EQ(mine.collider, log.collider);
  EXPECT_EQ(mine.otherCollider, knife.collider);
  // The log has a collider but no Rigidbody2D, so the knife's side is told of no body. The log's
  // side, further down, does get the knife's body.
  EXPECT_EQ(mine.rigidbody, nullptr);
  ASSERT_GE(mine.contactCount(), 1);
  // Where the blade meets the bottom of the log, the normal pointing back at the knife.
  ExpectNear(mine.GetContact(0).point, {0.0f, 4.0f}, 0.05f);
  ExpectNear(mine.GetContact(0).normal, {0.0f, -1.0f}, 1e-3f);
  // Relative velocity is the other side's minus one's own: 0 - 20 as the knife sees it, 20 - 0 as
  // the log does. The normals flip between the sides in the same way.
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
  // The handler sets no velocity itself, so the stop has to come from the collision and the switch
  // to kinematic.
  EXPECT_EQ(knife.body->velocity(), Vector2{});
  EXPECT_EQ(knife.go->transform().Parent(), &log.go->transform());
  Vector2 stuckAt = knife.go->transform().position();
  // This is the knife's centre. With its tip at the log's edge, y = 4, the centre lies near 3.5.
  EXPECT_LT(stuckAt.y, 4.0f);
  engine.RunFrames(30);
  // The shapes stay in touch from here on, yet the stuck knife must neither drift nor hear a
  // second hit.
  EXPECT_EQ(knife.go->transform().position(), stuckAt);
  EXPECT_EQ(knife.probe->hits.size(), 1u);
}

// The apple spans y = 2.5 to 3.5 and the knife travels from 0 to 10 in the 60 frames, so it enters
// the circle, crosses it and leaves. Each side must hear of that once, as a trigger and not as a
// hit, and the velocity must come out exactly unchanged.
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
  // The last row is the control: the same throw with the target switched on again must make
  // contact, which shows that the zeros in the other rows come from the disabling and not from a
  // knife that misses.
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
    // A step passes with the collider off, so enabling it afterwards has to bring a shape back
    // into a running world.
    engine.Tick();
    if (c.enableAgain) targetBox->SetEnabled(true);
    const Vector2 velocity{0.0f, 10.0f};
    knife.body->SetVelocity(velocity);
    engine.RunFrames(60);

    size_t expected = c.enableAgain ? 1u : 0u;
    // Hits and triggers are added together, so a disabled pair fails the test whichever kind of
    // contact it reports.
    EXPECT_EQ(targetProbe->hits.size() + targetProbe->triggers.size(), expected);
    EXPECT_EQ(knife.probe->hits.size() + knife.probe->triggers.size(), expected);
    if (!c.enableAgain) {
      EXPECT_EQ(knife.body->velocity(), velocity);
      // The target's box ends at y = 3.25, so being above 5 means the knife passed right through
      // its place.
      EXPECT_GT(knife.go->transform().position().y, 5.0f);
    }
  }
}

TEST_F(PhysicsTest, HandlerThatDestroysTheOtherObjectLeavesDispatchSafe) {
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    headless.Restart();
    Thing log = Log({0.0f, 5.0f}, 1.0f);
    // A Ref turns false once its object is destroyed, while the raw pointers in Thing would be
    // left dangling and must not be read after the run.
    Ref<GameObject> logHandle = log.go;
    // Two knives reach the log in the same step: the second contact names a destroyed log.
    Thing left = Knife("left", {-0.3f, 0.0f}, {0.2f, 0.2f});
    Thing right = Knife("right", {0.3f, 0.0f}, {0.2f, 0.2f});
    Ref<GameObject> leftHandle = left.go;
    Ref<GameObject> rightHandle = right.go;
    int knifeHits = 0;
    // The knives mirror each other about the log's centre and share one speed, which is what makes
    // them arrive together. The handlers capture this block's locals by reference, so those must
    // outlive RunFrames.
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

    // Whichever knife is served first removes the log; the other must not be told of it, even with
    // Destroy.
    EXPECT_EQ(knifeHits, 1);
    EXPECT_FALSE(logHandle);
    EXPECT_TRUE(leftHandle);
    EXPECT_TRUE(rightHandle);
  }
}

TEST_F(PhysicsTest, FastBulletDoesNotTunnelThroughAThinPlate) {
  // Box2D sweeps a dynamic body against a kinematic one anyway, but two dynamic bodies are swept
  // only if one is a bullet. The second pass therefore depends on the SetBullet call in Knife.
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
    // Measured against the plate's present position, because the bullet can push the dynamic plate
    // upwards.
    EXPECT_LT(bullet.go->transform().position().y, plate->transform().position().y);
  }
}

}  // namespace

// The program's own timer stands in for Box2D's (Physics2D.cpp): a step that takes well over a
// millisecond of work still reports no time in its profile, so the library called ours.
TEST(BoxTimers, BoxTimersAreFree) {
  b2World world({0.0f, -10.0f});
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  // The boxes are 1 wide but only 0.3 apart, 20 to a row, so they overlap heavily and give the
  // solver many contacts. Box 45, for example, sits in column 5 of row 2, at (1.5, 0.6).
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
  // Without this floor a zero in the profile could just mean that the steps were too quick to
  // measure.
  ASSERT_GT(spent, std::chrono::milliseconds(1)) << "too little work to tell the timers apart";
  EXPECT_EQ(world.GetProfile().step, 0.0f);
  EXPECT_EQ(world.GetProfile().collide, 0.0f);
  EXPECT_EQ(world.GetProfile().solve, 0.0f);
}
