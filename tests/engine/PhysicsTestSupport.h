// The fixture of the physics tests: objects with bodies and colliders made in one call, a probe
// that records the contacts a side hears, knives to throw and logs to throw them at, each test
// case on a fresh headless engine.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "support/HeadlessEngine.h"

namespace engine::physicstest {

inline constexpr float kDt = kFixedStep;

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Box2D integrates velocity before position, so a constant acceleration moves a body this far
// in `frames` steps from rest.
inline Vector2 DistanceFromRest(Vector2 acceleration, int frames) {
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

inline GameObject* MakeObject(const std::string& name, Vector2 position,
                              Transform* parent = nullptr) {
  auto* go = GameObject::Create(name, parent);
  go->transform().SetPosition(position);
  return go;
}

inline Rigidbody2D* AddBody(GameObject* go, RigidbodyType2D type, float gravityScale = 0.0f) {
  auto* body = go->AddComponent<Rigidbody2D>();
  body->SetBodyType(type);
  body->SetGravityScale(gravityScale);
  return body;
}

inline BoxCollider2D* AddBox(GameObject* go, Vector2 size) {
  auto* box = go->AddComponent<BoxCollider2D>();
  box->size = size;
  return box;
}

inline CircleCollider2D* AddCircle(GameObject* go, float radius) {
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->radius = radius;
  return circle;
}

// A small weightless dynamic box, ready to be thrown.
inline Thing Knife(const std::string& name, Vector2 position, Vector2 size = {0.2f, 1.0f}) {
  Thing k;
  k.go = MakeObject(name, position);
  k.body = AddBody(k.go, RigidbodyType2D::Dynamic);
  k.body->SetBullet(true);
  k.collider = AddBox(k.go, size);
  k.probe = k.go->AddComponent<ContactProbe>();
  return k;
}

// A log: a circle with no body of its own.
inline Thing Log(Vector2 position, float radius, Transform* parent = nullptr) {
  Thing l;
  l.go = MakeObject("log", position, parent);
  l.go->SetTag("Wood");
  l.collider = AddCircle(l.go, radius);
  l.probe = l.go->AddComponent<ContactProbe>();
  return l;
}

// Every case of a table runs on a fresh engine: nothing of the last case's world is left.
class PhysicsTest : public testsupport::EngineTest {};

}  // namespace engine::physicstest
