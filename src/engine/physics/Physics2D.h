// The 2D physics world: one Box2D world per engine, made on first use (by the first Rigidbody2D or
// Collider2D that becomes enabled, or by a call here) and destroyed with the engine after every
// object.
//
// Each frame, in the physics phase (see Engine.h), it runs one fixed step:
//   1. kinematic and static bodies move to their transforms; transform moves of dynamic bodies
//      teleport them (see Rigidbody2D.h); colliders pick up edits and scale changes
//   2. one Box2D step of the frame's scaled delta time (none while timeScale is 0)
//   3. moved bodies write their pose to their transforms, parents before children
//   4. contacts that began in the step are reported, in the order Box2D found them:
//      OnCollisionEnter2D (solid pairs) or OnTriggerEnter2D (when either side is a trigger), to
//      both sides. A side hears it on every enabled component of its collider's object and, when
//      the collider belongs to a Rigidbody2D on another object, of that object too.
// Handlers may destroy, disable, reparent or switch anything: a contact whose collider was
// destroyed or disabled before its turn is dropped, and once a contact's turn came, a side whose
// collider or object is destroyed meanwhile hears nothing more of it.
//
// Units: world units, seconds, degrees for angles (Box2D's radians never leak out).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;

namespace engine {

class Physics2D final : public EngineModule {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};

  // Made by Engine::Module on the current engine; registers the physics frame hook there.
  Physics2D();
  ~Physics2D() override;

  // The current engine's physics (made on first use).
  static Physics2D& Get();
  // World gravity in units/s²; sleeping bodies wake up to feel a change.
  static void SetGravity(Vector2 gravity);
  static Vector2 gravity();

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  class ContactRecorder;

  struct ContactEvent {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    bool trigger = false;
    Vector2 normal;  // from a towards b
    Vector2 points[2];
    int pointCount = 0;
    Vector2 velocityA;
    Vector2 velocityB;
  };

  b2World& World() { return *_world; }
  void Register(Rigidbody2D* body);
  void Unregister(Rigidbody2D* body);
  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  // The body of `owner` is about to go: colliders on it let go of their fixtures.
  void ReleaseFixturesOf(Rigidbody2D* owner);
  // `owner` took its own Box2D body back: its colliders move their shapes onto it now.
  void ReshapeCollidersOf(Rigidbody2D* owner);

  void FixedStep();
  void WriteBack();
  // The write-back order is still parents before children for the bodies there are now.
  bool WriteOrderHolds() const;
  void Dispatch();
  void Deliver(const ContactEvent& event, bool sideA);

  Engine& _engine;
  int _hookId = 0;
  std::unique_ptr<b2World> _world;
  std::unique_ptr<ContactRecorder> _recorder;
  std::vector<Rigidbody2D*> _bodies;       // enabled, in order of enabling
  std::vector<Collider2D*> _colliders;     // enabled, in order of enabling
  std::vector<ContactEvent> _events;       // filled during the step, emptied after it
  std::vector<ContactEvent> _dispatching;  // the step's events while they are handled
  std::vector<Ref<Component>> _receivers;  // scratch for Deliver
  std::vector<Rigidbody2D*> _writeOrder;   // _bodies by depth, stable; see WriteBack
  bool _writeOrderDirty = false;           // bodies came or went since _writeOrder was made
  // Grows whenever a Box2D body comes or goes or a body's type or simulation switch changes:
  // colliders and bodies keep what they found up their parent chain until it moves.
  uint64_t _bodyVersion = 0;
  // Whether the world holds a simulated dynamic body this step. Box2D makes no contact between
  // two bodies of which neither is dynamic, so without one, moving the others changes nothing
  // that anyone could notice: they catch up on their transforms in the first step that has one.
  bool _anyDynamic = true;
  bool AnyDynamicBody() const;
};

}  // namespace engine
