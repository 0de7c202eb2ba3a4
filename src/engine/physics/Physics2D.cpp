#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"

// Box2D times every step and every island with gettimeofday for b2World::GetProfile, which the
// game never reads: about a dozen clock reads a step, a seventh of a headless frame. The shared
// library calls its timer through the symbol table, so these definitions, linked into the
// program, take the place of its own and cost nothing; the profile reads as zeros.
// BoxTimers.BoxTimersAreFree (tests/engine/PhysicsTest.cpp) checks that the program's versions are
// the ones Box2D calls.
// The timer's members exist only where Box2D knows the clock (the browser build has none).
#if defined(__linux__) || defined(__APPLE__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
#else
b2Timer::b2Timer() {}
#endif
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
  return 0.0f;
}

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

Vector2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

bool Usable(const Collider2D* collider) {
  return collider && collider->isActiveAndEnabled();
}

}  // namespace

// Box2D calls this inside the step, where the world is locked: it only takes notes.
class Physics2D::ContactRecorder final : public b2ContactListener {
 public:
  explicit ContactRecorder(std::vector<ContactEvent>& events) : _events(events) {}

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactEvent& e = _events.emplace_back();
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    if (e.trigger) return;
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    e.normal = FromB2(world.normal);
    e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    for (int i = 0; i < e.pointCount; ++i)
      e.points[i] = FromB2(world.points[i]);
  }

 private:
  std::vector<ContactEvent>& _events;
};

Physics2D::Physics2D()
    : _engine(Engine::Get()),
      _world(std::make_unique<b2World>(b2Vec2{kDefaultGravity.x, kDefaultGravity.y})),
      _recorder(std::make_unique<ContactRecorder>(_events)) {
  _world->SetContactListener(_recorder.get());
  _hookId = _engine.AddFrameHook(FramePhase::Physics, [this] { FixedStep(); });
}

Physics2D::~Physics2D() {
  _engine.RemoveFrameHook(_hookId);
  // Every body and collider let go in OnDisable, which the engine runs before modules go.
  assert(_bodies.empty() && _colliders.empty());
  _world->SetContactListener(nullptr);
}

Physics2D& Physics2D::Get() {
  return Engine::Get().Module<Physics2D>();
}

void Physics2D::SetGravity(Vector2 gravity) {
  b2World& world = Get().World();
  world.SetGravity({gravity.x, gravity.y});
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

Vector2 Physics2D::gravity() {
  return FromB2(Get().World().GetGravity());
}

void Physics2D::Register(Rigidbody2D* body) {
  _bodies.push_back(body);
  _writeOrderDirty = true;
  ++_bodyVersion;
}

void Physics2D::Unregister(Rigidbody2D* body) {
  std::erase(_bodies, body);
  _writeOrderDirty = true;
  ++_bodyVersion;
}

void Physics2D::Register(Collider2D* collider) {
  _colliders.push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
  std::erase(_colliders, collider);
}

void Physics2D::ReleaseFixturesOf(Rigidbody2D* owner) {
  for (Collider2D* c : _colliders)
    if (c->_shapeRigidbody == owner) c->ReleaseFixture();
}

void Physics2D::ReshapeCollidersOf(Rigidbody2D* owner) {
  for (Collider2D* c : _colliders)
    if (c->attachedRigidbody() == owner) c->BeforeStep();
}

bool Physics2D::AnyDynamicBody() const {
  for (const Rigidbody2D* b : _bodies)
    if (b->_type == RigidbodyType2D::Dynamic && b->_simulated && b->_body) return true;
  return false;
}

void Physics2D::FixedStep() {
  float dt = _engine.deltaTime();
  if (dt <= 0.0f) return;
  _anyDynamic = AnyDynamicBody();
  for (Rigidbody2D* b : _bodies)
    b->BeforeStep();
  for (Collider2D* c : _colliders)
    c->BeforeStep();
  _world->Step(dt, kVelocityIterations, kPositionIterations);
  WriteBack();
  Dispatch();
}

bool Physics2D::WriteOrderHolds() const {
  if (_writeOrderDirty) return false;
  int depth = 0;
  for (const Rigidbody2D* b : _writeOrder) {
    int d = b->Depth();
    if (d < depth) return false;
    depth = d;
  }
  return true;
}

void Physics2D::WriteBack() {
  // Writing a world pose derives the local one from the parent, so a moved parent goes first.
  // Bodies of equal depth are never each other's ancestors, so any order among them gives the
  // same poses. The order is made again only when bodies came or went or one moved to another
  // depth (a knife sticking in a log), and by insertion, which needs no scratch memory.
  if (!WriteOrderHolds()) {
    _writeOrder = _bodies;
    for (size_t i = 1; i < _writeOrder.size(); ++i) {
      Rigidbody2D* body = _writeOrder[i];
      int depth = body->Depth();
      size_t j = i;
      for (; j > 0 && _writeOrder[j - 1]->Depth() > depth; --j)
        _writeOrder[j] = _writeOrder[j - 1];
      _writeOrder[j] = body;
    }
    _writeOrderDirty = false;
  }
  for (Rigidbody2D* b : _writeOrder)
    b->AfterStep();
}

void Physics2D::Dispatch() {
  if (_events.empty()) return;
  // Taken out first, so the list starts empty for the next step whatever the handlers do. The
  // two lists trade places, so both keep their capacity from step to step.
  assert(_dispatching.empty() && "contacts are dispatched once per step, never from a handler");
  _dispatching.swap(_events);
  for (const ContactEvent& e : _dispatching) {
    if (!Usable(e.a.Get()) || !Usable(e.b.Get())) continue;
    Deliver(e, true);
    Deliver(e, false);
  }
  _dispatching.clear();
  _receivers.clear();
}

void Physics2D::Deliver(const ContactEvent& event, bool sideA) {
  const Ref<Collider2D>& selfRef = sideA ? event.a : event.b;
  const Ref<Collider2D>& otherRef = sideA ? event.b : event.a;
  Collider2D* self = selfRef.Get();
  if (!self || !otherRef) return;

  // Handles, because a handler may destroy the next receiver. A list kept from call to call:
  // handlers cannot step the world, so Deliver never runs inside Deliver.
  std::vector<Ref<Component>>& receivers = _receivers;
  receivers.clear();
  auto collect = [&receivers](GameObject* g) {
    for (const auto& c : g->Components())
      receivers.emplace_back(c.get());
  };
  collect(self->gameObject());
  if (Rigidbody2D* body = self->attachedRigidbody();
      body && body->gameObject() != self->gameObject())
    collect(body->gameObject());

  Collision2D collision;
  if (!event.trigger) {
    Vector2 normal = sideA ? -event.normal : event.normal;
    collision.pointCount = event.pointCount;
    for (int i = 0; i < event.pointCount; ++i)
      collision.contacts[static_cast<size_t>(i)] = {event.points[i], normal};
    collision.relativeVelocity =
        sideA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
  }

  for (const Ref<Component>& r : receivers) {
    Collider2D* own = selfRef.Get();
    Collider2D* other = otherRef.Get();
    if (!own || !other || own->IsDestroyRequested() || other->IsDestroyRequested()) return;
    Component* receiver = r.Get();
    if (!receiver || !receiver->isActiveAndEnabled()) continue;
    if (event.trigger) {
      receiver->OnTriggerEnter2D(other);
    } else {
      // Refreshed per call: an earlier handler may have changed what the other side hangs on.
      collision.gameObject = other->gameObject();
      collision.collider = other;
      collision.otherCollider = own;
      collision.rigidbody = other->attachedRigidbody();
      receiver->OnCollisionEnter2D(collision);
    }
  }
}

}  // namespace engine
