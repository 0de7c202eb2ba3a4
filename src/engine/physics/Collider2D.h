// Collision shapes for the 2D physics world (see Physics2D.h), and what contact callbacks receive.
//
// A collider belongs to the nearest Rigidbody2D that is enabled and active on its own object or an
// ancestor, and moves with it. Without one it gets a static body of its own that follows its
// transform (moved before every step, so a tweened object collides where it is drawn).
//
// Shapes are given in the object's local units (offset, size, radius) and follow the world scale
// of the transform. Edits are picked up before the next step: the fields below, the object's
// lossyScale, its pose relative to its body, or a change of body. Picking one up rebuilds the
// shape, which restarts its contacts (a pair that still touches reports a new contact). A shape
// that comes out under 0.005 units across (scale 0, say) is left out until it grows.
//
// A disabled collider, or one on an inactive object, has no shape: it neither collides nor
// triggers. A trigger (isTrigger) detects overlaps without pushing and reports OnTriggerEnter2D.
// Box2D only makes contacts that involve a dynamic body: kinematic and static colliders never meet.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

struct b2FixtureDef;

namespace engine {

class GameObject;

struct ContactPoint2D {
  Vector2 point;   // world position where the two surfaces meet
  Vector2 normal;  // unit, pointing from the other collider towards the receiver's collider
};

// What OnCollisionEnter2D receives, seen from the receiving side. The pointers are valid during the
// callback; keep Ref<> handles to hold on to them.
struct Collision2D {
  GameObject* gameObject = nullptr;     // the object of the other collider
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiver's own collider in this contact
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body; nullptr when it has none
  // The other side's velocity minus the receiver's when the contact began, units/s.
  Vector2 relativeVelocity;
  // One or two points (a fixed array, so reporting a contact allocates nothing).
  std::array<ContactPoint2D, 2> contacts{};
  int pointCount = 0;

  int contactCount() const { return pointCount; }
  // 0 <= index < contactCount().
  const ContactPoint2D& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // Overlaps are reported (OnTriggerEnter2D) instead of resolved.
  bool isTrigger = false;
  // Centre of the shape in the object's local units.
  Vector2 offset;

  // The body this collider moves with (see the top of this file); nullptr when it has its own
  // static body. Found once and kept until a body comes, goes or changes type, or a parent
  // changes anywhere.
  Rigidbody2D* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;

  // The shape's own parameters besides the offset, compared every step to notice edits.
  virtual std::array<float, 2> ShapeParameters() const = 0;
  // Adds the shape to `body`, mapped into the body's frame by `toBody` (from the object's local
  // units). Returns nullptr when the shape is too small to simulate.
  virtual b2Fixture* AddShape(b2Body* body, const Affine2& toBody, b2FixtureDef& def) const = 0;

 private:
  friend class Physics2D;
  friend class Rigidbody2D;

  using ShapeKey = std::array<float, 11>;

  // The nearest Rigidbody2D with a body on this object or an ancestor, searched afresh.
  Rigidbody2D* FindRigidbody() const;

  Affine2 ToBodyFrame(const Rigidbody2D* body) const;
  ShapeKey MakeKey(const Affine2& toBody) const;
  void BeforeStep();
  void PlaceOwnBody();
  void DestroyShape();
  void DestroyFixture();
  // Forgets a fixture whose body is being destroyed (the body takes the fixture with it).
  void ReleaseFixture();

  Physics2D* _physics = nullptr;
  detail::FixturePtr _fixture;
  detail::BodyPtr _ownBody;  // only while no Rigidbody2D carries this collider
  b2Body* _shapeBody = nullptr;
  Rigidbody2D* _shapeRigidbody = nullptr;  // owner of _shapeBody, nullptr for _ownBody
  bool _shapeBuilt = false;                // the shape matches _shapeKey (it may be too small)
  ShapeKey _shapeKey{};
  Vector2 _ownBodyPosition;
  float _ownBodyRotation = 0.0f;
  // attachedRigidbody() as of the versions below (valid while enabled).
  mutable Rigidbody2D* _attached = nullptr;
  mutable uint64_t _attachedHierarchy = 0;
  mutable uint64_t _attachedBodies = 0;
  mutable bool _attachedKnown = false;
  // The last ToBodyFrame of a chain of at most one link, and the values it came from.
  mutable Affine2 _frame;
  mutable const Transform* _frameBody = nullptr;
  mutable Vector2 _frameBodyScale;
  mutable Vector2 _framePosition;
  mutable float _frameRotation = 0.0f;
  mutable Vector2 _frameScale;
  mutable bool _frameKnown = false;
};

// An axis-aligned rectangle in the object's local frame.
class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size{1.0f, 1.0f};  // local units

 protected:
  std::array<float, 2> ShapeParameters() const override { return {size.x, size.y}; }
  b2Fixture* AddShape(b2Body* body, const Affine2& toBody, b2FixtureDef& def) const override;
};

// A circle in the object's local frame; a non-uniform scale uses its larger axis.
class CircleCollider2D final : public Collider2D {
 public:
  float radius = 0.5f;  // local units

 protected:
  std::array<float, 2> ShapeParameters() const override { return {radius, 0.0f}; }
  b2Fixture* AddShape(b2Body* body, const Affine2& toBody, b2FixtureDef& def) const override;
};

}  // namespace engine
