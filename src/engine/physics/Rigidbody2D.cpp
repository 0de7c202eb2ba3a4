/*
 * Keeps a Box2D body and an engine transform in agreement around each physics step. Enabling
 * builds the Box2D body from the stored settings, and disabling stores its velocities before
 * destroying it, so setters work with or without a body. BeforeStep brings outside moves of the
 * transform into the body and decides whether an ancestor's body carries this one; AfterStep
 * writes the step's motion back. Both rely on the pose saved by RememberTransform to tell a move
 * by game code from one by physics.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace detail {

// The body is freed through the world that made it, so that world must still exist when the
// pointer is reset.
void BodyDeleter::operator()(b2Body* body) const {
  body->GetWorld()->DestroyBody(body);
}

// Goes through the fixture's body, so a fixture has to be released before its body is destroyed.
void FixtureDeleter::operator()(b2Fixture* fixture) const {
  fixture->GetBody()->DestroyFixture(fixture);
}

}  // namespace detail

namespace {

// Box2D's SetMassData turns a mass of zero or less into 1, so SetMass(0) stores 0.0001 instead.
constexpr float kMinMass = 0.0001f;

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
  _physics = &Physics2D::Get();
  _carrier = nullptr;
  _parentBodyKnown = false;
  CreateBody();
  // Registering raises _bodyVersion, so descendants drop their cached parent body and can find
  // this one.
  _physics->Register(this);
}

void Rigidbody2D::OnDisable() {
  if (!_body) return;
  // Read while the body still exists: the stored fields do not follow the simulation, and without
  // a body velocity() would only return the old stored value.
  _velocity = velocity();
  _angularVelocity = angularVelocity();
  DestroyBody();
  _carrier = nullptr;
  _parentBodyKnown = false;
  _physics->Unregister(this);
}

void Rigidbody2D::CreateBody() {
  const Transform& t = transform();
  b2BodyDef def;
  def.type = ToBox2D(_type);
  def.position.Set(t.position().x, t.position().y);
  def.angle = t.rotation() * kDegToRad;
  if (_type != RigidbodyType2D::Static) {
    def.linearVelocity.Set(_velocity.x, _velocity.y);
    def.angularVelocity = _freezeRotation ? 0.0f : _angularVelocity * kDegToRad;
  }
  def.gravityScale = _gravityScale;
  def.fixedRotation = _freezeRotation;
  def.bullet = _bullet;
  def.enabled = _simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _body.reset(_physics->World().CreateBody(&def));
  ApplyMass();
  RememberTransform();
  _waiting = false;
  _stepStartPosition = t.position();
  _stepStartAngle = def.angle;
}

// Shapes are released by the body they sit on, not by the body their collider belongs to, so those
// of carried bodies are let go as well.
void Rigidbody2D::DestroyBody() {
  // Box2D frees the fixtures with the body; their colliders must not free them again.
  _physics->ReleaseFixturesOf(this);
  _body.reset();
}

void Rigidbody2D::ApplyMass() {
  if (!_body || _body->GetType() != b2_dynamicBody) return;
  _body->ResetMassData();
  b2MassData data;
  _body->GetMassData(&data);
  // Box2D's inertia is about the body origin; scale the part about the centre of mass and move
  // it back, so the shapes keep their proportions at our mass.
  float centreTerm = b2Dot(data.center, data.center);
  float ratio = data.mass > 0.0f ? _mass / data.mass : 0.0f;
  float inertiaAtCentre = data.I - data.mass * centreTerm;
  data.I = std::max(0.0f, inertiaAtCentre * ratio) + _mass * centreTerm;
  data.mass = _mass;
  _body->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == _type) return;
  Uncarry();
  // Tested before _type changes, because the old type decides what counts as a move. Under the
  // Dynamic rule, a kinematic body moved only by its parent would seem unmoved and start from a
  // stale pose.
  if (_body && TransformMoved()) MoveBodyToTransform();
  _type = type;
  if (type != RigidbodyType2D::Dynamic) {
    _velocity = {};
    _angularVelocity = 0.0f;
  }
  if (!_body) return;
  _body->SetType(ToBox2D(type));
  // Box2D clears the velocities itself only when a body becomes static.
  if (type == RigidbodyType2D::Kinematic) {
    _body->SetLinearVelocity({0.0f, 0.0f});
    _body->SetAngularVelocity(0.0f);
  }
  // SetType recomputed the mass from the fixtures.
  ApplyMass();
  RememberTransform();
}

void Rigidbody2D::SetKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vector2 Rigidbody2D::velocity() const {
  if (!_body) return _velocity;
  const b2Vec2& v = _body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (_type == RigidbodyType2D::Static) return;
  // A zero velocity leaves a carried body carried, since being at rest is what carrying requires.
  if (velocity.x != 0.0f || velocity.y != 0.0f) Uncarry();
  _velocity = velocity;
  if (_body) _body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
  if (!_body) return _angularVelocity;
  return _body->GetAngularVelocity() * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (_type == RigidbodyType2D::Static || _freezeRotation) return;
  if (degreesPerSecond != 0.0f) Uncarry();
  _angularVelocity = degreesPerSecond;
  if (_body) _body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (!_body) return;
  _body->SetGravityScale(scale);
  // A sleeping body is not integrated, so the new scale would show only once something else woke
  // it.
  _body->SetAwake(true);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  if (freeze) _angularVelocity = 0.0f;
  if (!_body) return;
  _body->SetFixedRotation(freeze);
  ApplyMass();  // SetFixedRotation recomputed the mass from the fixtures
}

void Rigidbody2D::SetMass(float mass) {
  _mass = std::max(mass, kMinMass);
  ApplyMass();
}

void Rigidbody2D::SetBullet(bool bullet) {
  _bullet = bullet;
  if (_body) _body->SetBullet(bullet);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  // While carried, the shapes sit on the carrier, where disabling this body would not reach them;
  // they have to come back first.
  Uncarry();
  _simulated = simulated;
  if (_body) _body->SetEnabled(simulated);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!_body || _type != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    _body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  } else {
    _body->ApplyForceToCenter({force.x, force.y}, true);
  }
}

Vector2 Rigidbody2D::position() const {
  // A carried body's own Box2D body is disabled and stays where it was, so only the transform
  // knows the pose.
  if (!_body || _carrier) return transform().position();
  if (_waiting) return _waitingPosition;
  const b2Vec2& p = _body->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (!_body || _carrier) return transform().rotation();
  if (_waiting) return _waitingRotation;
  return _body->GetAngle() * kRadToDeg;
}

// Exact comparison works because the synced values are copies of what the transform itself
// returned.
bool Rigidbody2D::TransformMoved() const {
  const Transform& t = transform();
  if (_type == RigidbodyType2D::Dynamic) {
    // Only the object's own values: a parent's motion must not drag a simulated body.
    return t.localPosition() != _syncedLocalPosition || t.localRotation() != _syncedLocalRotation;
  }
  return t.position() != _syncedWorldPosition || t.rotation() != _syncedWorldRotation;
}

void Rigidbody2D::MoveBodyToTransform() {
  const Transform& t = transform();
  Vector2 p = t.position();
  _body->SetTransform({p.x, p.y}, t.rotation() * kDegToRad);
  _waiting = false;
  // A sleeping body would not notice what it was moved into.
  if (_type != RigidbodyType2D::Static) _body->SetAwake(true);
  // Without this the same move would be found again and the body teleported in every step.
  RememberTransform();
}

void Rigidbody2D::RememberTransform() {
  const Transform& t = transform();
  _syncedWorldPosition = t.position();
  _syncedWorldRotation = t.rotation();
  _syncedLocalPosition = t.localPosition();
  _syncedLocalRotation = t.localRotation();
}

void Rigidbody2D::BeforeStep() {
  Rigidbody2D* carrier = Carriable() ? FindCarrier() : nullptr;
  if (carrier != _carrier) {
    // Its colliders move to the new shape body in their own BeforeStep, right after this.
    if (!_carrier) _body->SetEnabled(false);
    _carrier = carrier;
    if (!carrier) {
      // The body kept an old pose while it was carried, so it is placed before it rejoins the
      // simulation.
      MoveBodyToTransform();
      _body->SetEnabled(_simulated);
    }
  }
  // No pose is synced while carried; leaving the carrier moves the body to the transform
  // unconditionally.
  if (_carrier) return;
  if (TransformMoved()) {
    // A body at rest that is not dynamic can wait while nothing dynamic could touch it (see
    // Physics2D::_anyDynamic): a turning log costs nothing between throws. position() and
    // rotation() answer as if it had moved.
    if (_physics->_anyDynamic || _type == RigidbodyType2D::Dynamic || !AtRest()) {
      // A body with a velocity cannot wait: the step would move it from its old Box2D pose, and
      // AfterStep would write that over the transform's move.
      MoveBodyToTransform();
    } else {
      const Transform& t = transform();
      _waitingPosition = t.position();
      _waitingRotation = t.rotation();
      // The synced pose is left alone, so TransformMoved keeps reporting the difference until a
      // step with a dynamic body makes the move.
      _waiting = true;
    }
  }
  // Taken after any teleport, so AfterStep sees only the motion of the step itself.
  const b2Vec2& p = _body->GetPosition();
  _stepStartPosition = {p.x, p.y};
  _stepStartAngle = _body->GetAngle();
}

void Rigidbody2D::AfterStep() {
  if (_type == RigidbodyType2D::Static || _carrier) return;
  const b2Vec2& p = _body->GetPosition();
  float angle = _body->GetAngle();
  bool stepMoved =
      p.x != _stepStartPosition.x || p.y != _stepStartPosition.y || angle != _stepStartAngle;
  // Writing only on change keeps a resting body's local values from drifting by rounding.
  bool dragged =
      _type == RigidbodyType2D::Dynamic && (transform().position() != _syncedWorldPosition ||
                                            transform().rotation() != _syncedWorldRotation);
  // Example: a dynamic body sleeps at x = 5 and its parent moves by 1, which takes the transform
  // to 6. The step moved nothing, but the write below puts the transform back at 5.
  if (!stepMoved && !dragged) return;
  Transform& t = transform();
  t.SetPosition({p.x, p.y});
  t.SetRotation(angle * kRadToDeg);
  // Reads the pose back from the transform, whose conversion to local values may round; saving p
  // and angle instead could look like a move next time.
  RememberTransform();
}

int Rigidbody2D::Depth() const {
  int depth = 0;
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    ++depth;
  return depth;
}

Rigidbody2D* Rigidbody2D::ParentBody() const {
  uint64_t hierarchy = Transform::HierarchyVersion();
  uint64_t bodies = _physics->_bodyVersion;
  if (_parentBodyKnown && _parentBodyHierarchy == hierarchy && _parentBodyBodies == bodies)
    return _parentBody;
  _parentBody = nullptr;
  for (const GameObject* g = gameObject()->ParentObject(); g && !_parentBody;
       g = g->ParentObject()) {
    for (const auto& c : g->Components()) {
      // An ancestor whose component is disabled has no Box2D body and is passed over, so the
      // search goes on above it.
      if (auto* body = dynamic_cast<Rigidbody2D*>(c.get()); body && body->_body) {
        _parentBody = body;
        break;
      }
    }
  }
  _parentBodyHierarchy = hierarchy;
  _parentBodyBodies = bodies;
  // A separate flag, so that finding no parent body is remembered too.
  _parentBodyKnown = true;
  return _parentBody;
}

bool Rigidbody2D::AtRest() const {
  const b2Vec2& v = _body->GetLinearVelocity();
  return v.x == 0.0f && v.y == 0.0f && _body->GetAngularVelocity() == 0.0f;
}

bool Rigidbody2D::Carriable() const {
  if (_type != RigidbodyType2D::Kinematic || !_simulated || !_body) return false;
  return AtRest();
}

// Follows the chain up to a body that is not carried itself. With C under B under A, all kinematic
// and at rest, both B and C get A. If B has a velocity, C gets B; if A is dynamic, B keeps its own
// body and carries C.
Rigidbody2D* Rigidbody2D::FindCarrier() const {
  Rigidbody2D* parent = ParentBody();
  if (!parent || parent->_type == RigidbodyType2D::Dynamic || !parent->_simulated) return nullptr;
  if (parent->Carriable()) {
    if (Rigidbody2D* above = parent->FindCarrier()) return above;
  }
  return parent;
}

void Rigidbody2D::Uncarry() {
  if (!_carrier) return;
  // Cleared first, so ShapeBody() already answers with this body when the colliders are reshaped
  // below. The next BeforeStep may have it carried again if it still qualifies.
  _carrier = nullptr;
  MoveBodyToTransform();
  _body->SetEnabled(_simulated);
  _physics->ReshapeCollidersOf(this);
}

}  // namespace engine
