/*
 * Computes poses and keeps the parent/child links consistent. Only local values are stored; world
 * reads recurse up the parents, and world writes convert back through the parent's inverse.
 * SetParent ties the parts together: it detaches, moves the tree between scenes if needed,
 * relinks, restores the world pose on request and reports a change of activity.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Affine2 Affine2::Trs(Vector2 t, float degrees, Vector2 s) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), sn = std::sin(r);
  // Scales first, then rotates, then translates: 90 degrees with scale (2, 1) sends (1, 0) to
  // about (0, 2) before t is added.
  return {c * s.x, sn * s.x, -sn * s.y, c * s.y, t.x, t.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  if (det == 0.0f) return {};  // a zero scale has no inverse; identity keeps callers sane
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  // The translation is carried through the inverted linear part and negated: scale 2 with tx = 6
  // gives a = 0.5 and tx = -3, so x = 6 maps back to 0.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    // Without a slash, substr takes the whole rest and this is the last step. Each level follows
    // just the first child that matches, with no backtracking. An empty path gives this transform
    // itself.
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children) {
      if (c->_owner->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent)
    t = t->_parent;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  // The walk starts at this transform, so it counts as its own child; SetParent relies on that to
  // refuse making an object its own parent.
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  ++_hierarchyVersion;
  auto& sib = _parent->_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(this)) {
    assert(!"SetParent would make a cycle");
    return;
  }
  // Activity and world pose depend on the old parent, so they are taken before the link is cut.
  bool wasActive = _owner->activeInHierarchy();
  Vector2 worldPos = position();
  float worldRot = rotation();
  Vector2 worldScale = lossyScale();

  DetachFromParent();
  if (parent) {
    Scene* target = parent->_owner->scene();
    if (target != _owner->scene()) {
      // The scene that owns an object always matches its root's scene.
      Scene::MoveTree(_owner, target);
    }
    _parent = parent;
    parent->_children.push_back(this);
    ++_hierarchyVersion;
  }

  if (worldPositionStays) {
    Vector2 parentScale = parent ? parent->lossyScale() : Vector2{1, 1};
    // Divides out the parent's scale: world 6 under a parent of 3 gives local 2. An axis where the
    // parent's scale is 0 keeps the world value, avoiding a division by zero.
    _localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
    _localRotation = worldRot - (parent ? parent->rotation() : 0.0f);
    _localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
  }
  bool nowActive = _owner->activeInHierarchy();
  if (nowActive != wasActive) _owner->PropagateActivity(nowActive);
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& sib = _parent->_children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  ++_hierarchyVersion;
  auto& sib = _parent->_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal, so size() is a valid slot meaning last: moving A to 2 in A B C
  // leaves B C, then gives B C A.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // Relies on SetSiblingIndex clamping this huge index to the end.
  SetSiblingIndex(1 << 30);
}

Affine2 Transform::LocalToWorld() const {
  Affine2 local = Affine2::Trs(_localPosition, _localRotation, _localScale);
  return _parent ? _parent->LocalToWorld() * local : local;
}

Vector2 Transform::position() const {
  // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return _parent ? _parent->LocalToWorld().Apply(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector2 world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  return _localRotation + (_parent ? _parent->rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
  _localRotation = worldDegrees - (_parent ? _parent->rotation() : 0.0f);
}

Vector2 Transform::lossyScale() const {
  return _parent ? Vector2::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

}  // namespace engine
