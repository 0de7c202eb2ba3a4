#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {

// Smaller shapes make Box2D's polygon code weld vertices or assert on a zero area.
constexpr float kMinExtent = b2_linearSlop;

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}

}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
  _physics = &Physics2D::Get();
  _physics->Register(this);
  _attachedKnown = false;
}

void Collider2D::OnDisable() {
  DestroyShape();
  if (_physics) _physics->Unregister(this);
  _attachedKnown = false;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!_physics) return FindRigidbody();
  uint64_t hierarchy = Transform::HierarchyVersion();
  uint64_t bodies = _physics->_bodyVersion;
  if (!_attachedKnown || _attachedHierarchy != hierarchy || _attachedBodies != bodies) {
    _attached = FindRigidbody();
    _attachedHierarchy = hierarchy;
    _attachedBodies = bodies;
    _attachedKnown = true;
  }
  return _attached;
}

Rigidbody2D* Collider2D::FindRigidbody() const {
  for (const GameObject* g = gameObject(); g; g = g->ParentObject()) {
    for (const auto& c : g->Components()) {
      if (auto* body = dynamic_cast<Rigidbody2D*>(c.get()); body && body->_body) return body;
    }
  }
  return nullptr;
}

Affine2 Collider2D::ToBodyFrame(const Rigidbody2D* body) const {
  // A body's frame is its object's world position and rotation, without the scale. Composing
  // the local values up to the body (never the world pose) keeps the result bit-identical while
  // the whole body turns, so a turning log's knives are not rebuilt every step.
  const Transform* bodyTransform = body ? &body->transform() : &transform();
  const Transform& own = transform();
  Vector2 s = bodyTransform->lossyScale();
  // A collider on its body's object or on a direct child of it (a stuck knife) is remembered
  // with the values it came from, so a resting one costs no sine and cosine per step.
  bool shortChain = &own == bodyTransform || own.Parent() == bodyTransform;
  if (shortChain && _frameKnown && _frameBody == bodyTransform && _frameBodyScale == s &&
      _framePosition == own.localPosition() && _frameRotation == own.localRotation() &&
      _frameScale == own.localScale())
    return _frame;
  Affine2 chain;
  for (const Transform* t = &own; t != bodyTransform; t = t->Parent())
    chain = Affine2::Trs(t->localPosition(), t->localRotation(), t->localScale()) * chain;
  Affine2 frame = Affine2{s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f} * chain;
  _frameKnown = shortChain;
  if (shortChain) {
    _frame = frame;
    _frameBody = bodyTransform;
    _frameBodyScale = s;
    _framePosition = own.localPosition();
    _frameRotation = own.localRotation();
    _frameScale = own.localScale();
  }
  return frame;
}

Collider2D::ShapeKey Collider2D::MakeKey(const Affine2& toBody) const {
  const std::array<float, 2> shape = ShapeParameters();
  const float trigger = isTrigger ? 1.0f : 0.0f;
  return {toBody.a, toBody.b, toBody.c, toBody.d, toBody.tx, toBody.ty,
          offset.x, offset.y, shape[0], shape[1], trigger};
}

void Collider2D::BeforeStep() {
  // The Box2D body that holds the shape: the owner's own, or its carrier's.
  Rigidbody2D* owner = attachedRigidbody();
  if (owner) owner = owner->ShapeBody();
  b2Body* body;
  if (owner) {
    if (_ownBody) {
      DestroyFixture();
      _ownBody.reset();
    }
    body = owner->_body.get();
  } else {
    PlaceOwnBody();
    body = _ownBody.get();
  }
  Affine2 toBody = ToBodyFrame(owner);
  ShapeKey key = MakeKey(toBody);
  if (_shapeBuilt && body == _shapeBody && key == _shapeKey) return;

  DestroyFixture();
  b2FixtureDef def;
  def.density = 1.0f;  // the body scales the resulting mass to its own
  def.isSensor = isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _fixture.reset(AddShape(body, toBody, def));
  _shapeBody = body;
  _shapeRigidbody = owner;
  _shapeKey = key;
  _shapeBuilt = true;
  if (owner) owner->ApplyMass();
}

void Collider2D::PlaceOwnBody() {
  const Transform& t = transform();
  Vector2 p = t.position();
  float r = t.rotation();
  if (!_ownBody) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(p);
    def.angle = r * kDegToRad;
    _ownBody.reset(_physics->World().CreateBody(&def));
  } else if (p != _ownBodyPosition || r != _ownBodyRotation) {
    _ownBody->SetTransform(ToB2(p), r * kDegToRad);
  }
  _ownBodyPosition = p;
  _ownBodyRotation = r;
}

void Collider2D::DestroyShape() {
  DestroyFixture();
  _ownBody.reset();
}

void Collider2D::DestroyFixture() {
  if (_fixture) {
    _fixture.reset();
    if (_shapeRigidbody) _shapeRigidbody->ApplyMass();
  }
  _shapeBody = nullptr;
  _shapeRigidbody = nullptr;
  _shapeBuilt = false;
}

void Collider2D::ReleaseFixture() {
  (void)_fixture.release();
  _shapeBody = nullptr;
  _shapeRigidbody = nullptr;
  _shapeBuilt = false;
}

b2Fixture* BoxCollider2D::AddShape(b2Body* body, const Affine2& toBody, b2FixtureDef& def) const {
  Vector2 edgeX = toBody.ApplyVector({size.x, 0.0f});
  Vector2 edgeY = toBody.ApplyVector({0.0f, size.y});
  float lengthX = edgeX.Length();
  float lengthY = edgeY.Length();
  // Written as a negation so a NaN scale leaves the shape out too.
  if (!(lengthX >= kMinExtent && lengthY >= kMinExtent)) return nullptr;
  Vector2 centre = toBody.Apply(offset);
  b2PolygonShape shape;
  float cosine = Vector2::Dot(edgeX, edgeY) / (lengthX * lengthY);
  if (std::abs(cosine) < 1e-4f) {
    shape.SetAsBox(0.5f * lengthX, 0.5f * lengthY, ToB2(centre), std::atan2(edgeX.y, edgeX.x));
  } else {
    // A non-uniformly scaled parent over a turned child skews the box into a parallelogram.
    float area = std::abs(edgeX.x * edgeY.y - edgeX.y * edgeY.x);
    if (!(area >= kMinExtent * kMinExtent)) return nullptr;
    Vector2 hx = edgeX * 0.5f;
    Vector2 hy = edgeY * 0.5f;
    b2Vec2 corners[4] = {ToB2(centre - hx - hy), ToB2(centre + hx - hy), ToB2(centre + hx + hy),
                         ToB2(centre - hx + hy)};
    shape.Set(corners, 4);
  }
  def.shape = &shape;
  return body->CreateFixture(&def);
}

b2Fixture* CircleCollider2D::AddShape(b2Body* body, const Affine2& toBody,
                                      b2FixtureDef& def) const {
  float scale = std::max(std::hypot(toBody.a, toBody.b), std::hypot(toBody.c, toBody.d));
  float worldRadius = std::abs(radius) * scale;
  if (!(worldRadius >= kMinExtent)) return nullptr;
  b2CircleShape shape;
  shape.m_p = ToB2(toBody.Apply(offset));
  shape.m_radius = worldRadius;
  def.shape = &shape;
  return body->CreateFixture(&def);
}

}  // namespace engine
