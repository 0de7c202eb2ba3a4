/*
 * Checks how transforms combine along a parent chain and how the hierarchy is edited. World values
 * are derived from local ones through the parent's scale, rotation and position, in that order,
 * and the world setters solve the other way for the local values. Expected numbers are small
 * enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, ChildFollowsParentRotationAndScale) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  parent->transform().SetPosition({10, 0});
  parent->transform().SetLocalRotation(90);
  parent->transform().SetLocalScale({2, 3});
  child->transform().SetLocalPosition({1, 1});
  child->transform().SetLocalRotation(15);

  // Scale (2,3) then a quarter turn: (1,1) -> (2,3) -> (-3,2), then the parent's offset.
  ExpectNear(child->transform().position(), {7, 2});
  // Rotations add up: 90 from the parent and 15 of its own.
  EXPECT_FLOAT_EQ(child->transform().rotation(), 105);
  ExpectNear(child->transform().lossyScale(), {2, 3});
  ExpectNear(child->transform().InverseTransformPoint(child->transform().position()), {0, 0});
}

TEST_F(TransformTest, SetPositionAndRotationInWorldSpace) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  parent->transform().SetPosition({5, 5});
  parent->transform().SetLocalRotation(180);
  child->transform().SetPosition({6, 5});
  child->transform().SetRotation(30);
  // The world offset from the parent is (1, 0); undoing the half turn makes it (-1, 0). The local
  // angle is likewise 30 - 180 = -150.
  ExpectNear(child->transform().localPosition(), {-1, 0});
  EXPECT_FLOAT_EQ(child->transform().localRotation(), -150);
  ExpectNear(child->transform().position(), {6, 5});
}

TEST_F(TransformTest, ReparentKeepingOrResettingWorldPose) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* item = GameObject::Create("item");
  a->transform().SetPosition({3, 0});
  a->transform().SetLocalRotation(45);
  a->transform().SetLocalScale(2.0f);
  item->transform().SetPosition({4, 4});
  item->transform().SetLocalRotation(10);

  // With true the world pose is kept, so the local values absorb the new parent: under a scale of
  // 2 the local scale becomes 0.5.
  item->transform().SetParent(&a->transform(), true);
  ExpectNear(item->transform().position(), {4, 4});
  EXPECT_NEAR(item->transform().rotation(), 10, 1e-4f);
  ExpectNear(item->transform().lossyScale(), {1, 1});
  ExpectNear(item->transform().localScale(), {0.5f, 0.5f});

  Vector2 local = item->transform().localPosition();
  // With false the local values are kept and the world pose may jump.
  item->transform().SetParent(&b->transform(), false);
  ExpectNear(item->transform().localPosition(), local);
  EXPECT_EQ(item->transform().Parent(), &b->transform());
  EXPECT_EQ(a->transform().ChildCount(), 0);
}

TEST_F(TransformTest, FindByPathAndSiblingOrder) {
  auto* root = GameObject::Create("root");
  auto* x = GameObject::Create("x", &root->transform());
  auto* y = GameObject::Create("y", &root->transform());
  auto* deep = GameObject::Create("deep", &y->transform());
  EXPECT_EQ(root->transform().Find("y/deep"), &deep->transform());
  // The object exists, but under y; a path is followed step by step, not searched for in the whole
  // subtree.
  EXPECT_EQ(root->transform().Find("x/deep"), nullptr);
  EXPECT_EQ(y->transform().GetSiblingIndex(), 1);
  // Moving y to the front pushes x back to index 1.
  y->transform().SetSiblingIndex(0);
  EXPECT_EQ(root->transform().GetChild(0), &y->transform());
  EXPECT_EQ(root->transform().GetChild(1), &x->transform());
}

TEST_F(TransformTest, ReparentingIntoOwnChildIsRefused) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", &a->transform());
#ifdef NDEBUG
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().Parent(), nullptr);
#else
  // With assertions on, the refusal ends the process. The death test runs the statement in a child
  // process, so this process's hierarchy stays untouched and the check after the #endif holds in
  // both builds.
  EXPECT_DEATH(a->transform().SetParent(&b->transform()), "cycle");
#endif
  EXPECT_EQ(b->transform().Parent(), &a->transform());
}

}  // namespace
