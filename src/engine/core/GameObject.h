// A named, tagged object in a scene with a transform and components. Objects are created through
// the engine (GameObject::Create, Instantiate) and owned by their scene; everyone else holds raw
// pointers within a frame or Ref<> handles across frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // Creates an active object in the parent's scene, or in the active scene for a root object.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }

  // Own flag, and whether this and every parent are active.
  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  // Deactivating disables the components below (OnDisable) and stops their tasks; activating
  // wakes components that never woke and enables them.
  void SetActive(bool active);

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  // Adds a component; it wakes at once when the object is active (and not inside a template or
  // scene build, where every component wakes once the whole tree is built).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&out](T* t) { out.push_back(t); });
    return out;
  }
  // Calls fn(T*) for the components GetComponents<T> would list, in that order, without making
  // the list: for code that runs every frame. fn must not add or destroy components of this
  // object.
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const {
    for (size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyRequested()) fn(t);
    }
  }
  // Depth first, this object first. Inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children())
      if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  GameObject* ParentObject() const {
    return _transform.Parent() ? _transform.Parent()->gameObject() : nullptr;
  }

  // First active object with this name in the loaded scenes, or nullptr.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, Scene* scene);

  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>())
      out.push_back(t);
    for (Transform* child : _transform.Children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  // Runs enable/disable transitions below this object after an activity change.
  void PropagateActivity(bool nowActive);

  std::string _name;
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  Scene* _scene;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
