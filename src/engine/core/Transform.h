// The pose of a game object in a parent/child hierarchy. 2D: a position, a rotation about the
// axis out of the screen (degrees, counter-clockwise) and a scale. World values are computed from
// the parents on every read; hierarchies here are shallow.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Column-major 2D affine matrix: [a c tx; b d ty].
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine2 Trs(Vector2 t, float degrees, Vector2 s);
  Affine2 operator*(const Affine2& o) const;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 Inverse() const;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return _owner; }
  Transform* Parent() const { return _parent; }
  const std::vector<Transform*>& Children() const { return _children; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  // The first direct child with this name, or a path "a/b/c" of names; nullptr when not found.
  Transform* Find(std::string_view path) const;
  Transform* Root();
  bool IsChildOf(const Transform* other) const;

  // Reparents. With worldPositionStays the world pose is kept (the local values change);
  // without it the local values are kept. nullptr makes the object a root of its scene.
  // A parent in another scene moves the object into that scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Grows by one whenever any transform's parent changes (in any engine), so a cache of
  // something found up the parent chain can tell that it may be stale.
  static uint64_t HierarchyVersion() { return _hierarchyVersion; }

  // Local pose, relative to the parent.
  Vector2 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector2 p) { _localPosition = p; }
  float localRotation() const { return _localRotation; }  // degrees
  void SetLocalRotation(float degrees) { _localRotation = degrees; }
  Vector2 localScale() const { return _localScale; }
  void SetLocalScale(Vector2 s) { _localScale = s; }
  void SetLocalScale(float s) { _localScale = {s, s}; }

  // World pose.
  Vector2 position() const;
  void SetPosition(Vector2 world);
  float rotation() const;  // degrees, not wrapped
  void SetRotation(float worldDegrees);
  // The world scale as the product of the scales up the chain (ignores skew, like a 2D game).
  Vector2 lossyScale() const;

  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().Apply(world); }

  void Translate(Vector2 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(float degrees) { _localRotation += degrees; }

  // The world directions of the local axes.
  Vector2 up() const { return Vector2::Rotate({0, 1}, rotation()); }
  Vector2 right() const { return Vector2::Rotate({1, 0}, rotation()); }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector2 _localPosition;
  float _localRotation = 0.0f;
  Vector2 _localScale{1.0f, 1.0f};

  void DetachFromParent();

  static inline uint64_t _hierarchyVersion = 0;
};

}  // namespace engine
