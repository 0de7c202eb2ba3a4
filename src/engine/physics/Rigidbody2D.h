// A body simulated by the 2D physics world (see Physics2D.h). It carries the colliders on its own
// object and on descendants that have no nearer Rigidbody2D.
//
// Units: world units for positions, units/s for velocity, degrees (counter-clockwise) for angles,
// degrees/s for angular velocity; an impulse of I changes the velocity by I / mass.
//
// The Box2D body exists while the component is enabled and its object is active. While it does
// not, every setting (velocity included) is kept and applies when the body comes back; forces are
// dropped. All calls are allowed at any time outside the physics step (no game code runs inside
// it, so in practice: always).
//
// Who moves whom:
//  - Kinematic and Static bodies follow their transform: before each step the body is moved to the
//    transform's world pose, so a body parented under a moving object moves with it. A kinematic
//    body given a velocity also moves by it, and that motion is written back to the transform.
//    (One at rest moves in Box2D only in steps that have a dynamic body: no contact can begin
//    without one, so nothing else can tell.)
//  - Dynamic bodies are simulated in world space: after each step their pose is written to the
//    transform as a world pose (the local values are derived under the current parent). Moving a
//    parent does not drag them; setting their own transform (position, rotation, a new parent)
//    teleports the body before the next step.
//  - A Kinematic body at rest (no velocity of its own) whose nearest ancestor body is Kinematic or
//    Static is carried by that body, as a knife stuck in a log is: its colliders become shapes of
//    the carrier (or of the carrier's own carrier) and its Box2D body rests, so it costs nothing
//    per step however many there are. Contacts, attachedRigidbody and every call here are as for
//    a body of its own; switching its type or simulation, giving it a velocity, or a change of
//    the chain gives it its own body back, at its transform's pose.
// Box2D caps motion at 2 units and 90 degrees per step (120 units/s and 5400 degrees/s).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;

namespace detail {
// Box2D objects belong to their world; these give each one a single owner on our side that hands
// it back (a body to its world, taking its fixtures along; a fixture to its body).
struct BodyDeleter {
  void operator()(b2Body* body) const;
};
struct FixtureDeleter {
  void operator()(b2Fixture* fixture) const;
};
using BodyPtr = std::unique_ptr<b2Body, BodyDeleter>;
using FixturePtr = std::unique_ptr<b2Fixture, FixtureDeleter>;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D {
  Force,    // units of mass * units/s²; acts over the next step only
  Impulse,  // units of mass * units/s; changes the velocity at once
};

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return _type; }
  // Any switch is allowed at any time. The body first takes its transform's current pose, so a
  // kinematic object moved by game code is thrown from where it is drawn. Switching to Kinematic
  // or Static stops the body (velocity and angular velocity become 0). Touching pairs report a
  // fresh contact on the next step when they still touch.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return _type == RigidbodyType2D::Kinematic; }
  // true: Kinematic; false: Dynamic.
  void SetKinematic(bool kinematic);

  // Linear velocity of the centre of mass, units/s. Always zero for a Static body.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise. Stays 0 while rotation is frozen.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Multiplies the world gravity for this body (0: floats, 2.5: falls 2.5 times as fast).
  float gravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  // When true the body never turns by physics; freezing also stops any turning.
  bool freezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);
  // Total mass (default 1), spread over the colliders' area; the rotational inertia follows the
  // shapes. Values below 0.0001 are raised to it.
  float mass() const { return _mass; }
  void SetMass(float mass);
  // Continuous collision against other dynamic bodies too, for fast movers (against kinematic
  // and static bodies every dynamic body already has it).
  bool isBullet() const { return _bullet; }
  void SetBullet(bool bullet);
  // false: the body and its colliders leave the simulation (no motion, no contacts) but keep
  // their state.
  bool simulated() const { return _simulated; }
  void SetSimulated(bool simulated);

  // Ignored unless the body is Dynamic and exists.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  // The body's pose in world units and degrees (the transform's while there is no body).
  Vector2 position() const;
  float rotation() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  friend class Collider2D;

  void CreateBody();
  void DestroyBody();
  // Box2D recomputes mass from the fixtures on many changes; this puts ours back.
  void ApplyMass();
  // Whether the transform was moved by someone other than the physics since the last sync,
  // under the rule of the current body type (see the top of this file).
  bool TransformMoved() const;
  void MoveBodyToTransform();
  void RememberTransform();
  void BeforeStep();
  void AfterStep();
  int Depth() const;
  // The nearest Rigidbody2D with a body on an ancestor (not this object), kept like
  // Collider2D::attachedRigidbody.
  Rigidbody2D* ParentBody() const;
  // No velocity of its own (the body exists).
  bool AtRest() const;
  // Kinematic, simulated and not moving by a velocity of its own.
  bool Carriable() const;
  // The body that would carry this one now (see the top of this file), or nullptr.
  Rigidbody2D* FindCarrier() const;
  // Back on its own Box2D body at once, colliders included; nothing when not carried.
  void Uncarry();
  // The body whose Box2D body holds this body's colliders.
  Rigidbody2D* ShapeBody() { return _carrier ? _carrier : this; }

  Physics2D* _physics = nullptr;
  detail::BodyPtr _body;
  Rigidbody2D* _carrier = nullptr;  // set in the step's first phase; see the top of this file
  mutable Rigidbody2D* _parentBody = nullptr;
  mutable uint64_t _parentBodyHierarchy = 0;
  mutable uint64_t _parentBodyBodies = 0;
  mutable bool _parentBodyKnown = false;

  RigidbodyType2D _type = RigidbodyType2D::Dynamic;
  Vector2 _velocity;              // used while there is no body
  float _angularVelocity = 0.0f;  // degrees/s; used while there is no body
  float _gravityScale = 1.0f;
  bool _freezeRotation = false;
  float _mass = 1.0f;
  bool _bullet = false;
  bool _simulated = true;

  // The transform's pose as of the last sync, to notice moves made by game code.
  Vector2 _syncedWorldPosition;
  float _syncedWorldRotation = 0.0f;
  Vector2 _syncedLocalPosition;
  float _syncedLocalRotation = 0.0f;
  // A body at rest whose move waits for a step with a dynamic body (Physics2D::_anyDynamic),
  // and the pose it had by then.
  bool _waiting = false;
  Vector2 _waitingPosition;
  float _waitingRotation = 0.0f;
  // The body's pose when the step began, to notice whether the step moved it.
  Vector2 _stepStartPosition;
  float _stepStartAngle = 0.0f;  // radians
};

}  // namespace engine
