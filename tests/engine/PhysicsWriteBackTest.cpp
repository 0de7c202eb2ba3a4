// After a step, a moved dynamic body under a moved dynamic parent ends where its body is: the
// parent's pose is written first, whichever body was enabled first and however the two became
// parent and child.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

Rigidbody2D* MovingBody(GameObject* go, Vector2 velocity) {
  auto* body = go->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Dynamic);
  body->SetGravityScale(0.0f);
  body->SetVelocity(velocity);
  return body;
}

struct WriteBackCase {
  const char* what;
  bool childBodyFirst;    // the child's body is enabled before the parent's
  bool parentedLater;     // both start as roots; the child is parented after a few frames
  bool reparentedToRoot;  // ... and moved back to the root after a few more
};

void PrintTo(const WriteBackCase& c, std::ostream* os) {
  *os << c.what;
}

class PhysicsWriteBackTest : public ::testing::TestWithParam<WriteBackCase> {};

TEST_P(PhysicsWriteBackTest, AChildEndsWhereItsBodyIs) {
  const WriteBackCase& c = GetParam();
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({0.0f, 0.0f});
  GameObject* child = GameObject::Create("child", c.parentedLater ? nullptr : &parent->transform());
  child->transform().SetPosition({1.0f, 0.0f});
  Rigidbody2D* childBody = nullptr;
  if (c.childBodyFirst) childBody = MovingBody(child, {0.0f, 2.0f});
  Rigidbody2D* parentBody = MovingBody(parent, {3.0f, -1.0f});
  if (!c.childBodyFirst) childBody = MovingBody(child, {0.0f, 2.0f});

  auto expectChildAtItsBody = [&](const char* when) {
    for (int frame = 0; frame < 5; ++frame) {
      engine.Tick();
      Vector2 at = child->transform().position();
      Vector2 body = childBody->position();
      EXPECT_NEAR(at.x, body.x, 1e-4f) << when << ", frame " << frame;
      EXPECT_NEAR(at.y, body.y, 1e-4f) << when << ", frame " << frame;
      EXPECT_NEAR(parent->transform().position().x, parentBody->position().x, 1e-4f);
    }
  };
  expectChildAtItsBody("first frames");
  if (c.parentedLater) {
    child->transform().SetParent(&parent->transform(), true);
    expectChildAtItsBody("after parenting");
  }
  if (c.reparentedToRoot) {
    child->transform().SetParent(nullptr, true);
    expectChildAtItsBody("back at the root");
  }
  // The parent really moved, so a child written before it would have been dragged along.
  EXPECT_GT(parent->transform().position().x, 0.2f);
}

const WriteBackCase kCases[] = {
    {"parent's body first", false, false, false},
    {"child's body first", true, false, false},
    {"two roots, the first-enabled one becomes the child", true, true, false},
    {"two roots, the later one becomes the child", false, true, false},
    {"a child, then a root again", true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Orders, PhysicsWriteBackTest, ::testing::ValuesIn(kCases));

}  // namespace
