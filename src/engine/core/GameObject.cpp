/*
 * Creates objects in a scene and carries activity changes down the tree to their components.
 * Attach takes ownership of a component before waking it, and waking goes through the Engine,
 * except while a tree is under construction. Callbacks may change the tree, so the walk over
 * components and children holds Ref handles and checks each before use.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : _name(std::move(name)), _scene(scene), _transform(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& e = Engine::Get();
  Scene& scene = e.SceneForNewObject(parent ? parent->gameObject() : nullptr);
  // The constructor is private, out of make_unique's reach, hence the plain new.
  std::unique_ptr<GameObject> obj(new GameObject(std::move(name), &scene));
  GameObject* raw = obj.get();
  scene.Adopt(std::move(obj));
  if (parent) {
    raw->_transform._parent = parent;
    parent->_children.push_back(&raw->_transform);
  }
  return raw;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->ParentObject())
    if (!g->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Both values cover the whole parent chain: under an inactive parent they are both false, so
  // only the flag changes, and it counts once that parent is activated.
  bool was = activeInHierarchy();
  _activeSelf = active;
  bool now = activeInHierarchy();
  if (was != now) PropagateActivity(now);
}

void GameObject::PropagateActivity(bool nowActive) {
  Engine& e = Engine::Get();
  // Snapshot: callbacks may add components or children.
  std::vector<Ref<Component>> comps;
  comps.reserve(_components.size());
  for (auto& c : _components)
    comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.Get();
    if (!c || c->IsDestroyRequested()) continue;
    if (nowActive) {
      // During construction the wake is left to EndConstruction, and a component not yet awake
      // skips the enable step too.
      if (!c->_awoken && !e.InConstruction()) e.WakeComponent(c);
      if (c->_awoken) c->SyncEnabledState();
    } else {
      c->SyncEnabledState();
      e.StopTasksOf(c);
    }
  }
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : _transform.Children())
    kids.emplace_back(t->gameObject());
  for (auto& k : kids) {
    // The parent test drops a child that a callback moved elsewhere in the meantime.
    GameObject* g = k.Get();
    // A child that is inactive itself sees no change.
    if (g && g->_activeSelf && g->_transform.Parent() == &_transform)
      g->PropagateActivity(nowActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The engine's activity checks reach the object through the component, so the owner is set
  // before registering and waking.
  raw->_gameObject = this;
  _components.push_back(std::move(c));
  Engine& e = Engine::Get();
  e.RegisterComponent(raw);
  if (activeInHierarchy() && !e.InConstruction()) {
    Ref<Component> ref = raw;
    e.WakeComponent(raw);
    // Awake may have destroyed the component, so raw is read only while ref still holds.
    if (ref && !raw->IsDestroyRequested()) raw->SyncEnabledState();
  }
}

GameObject* GameObject::Find(std::string_view name) {
  Engine& e = Engine::Get();
  for (Scene* s : {&e.ActiveScene(), &e.PersistentScene()})
    for (auto& o : s->Objects())
      if (o->name() == name && o->activeInHierarchy() && !o->IsDestroyRequested()) return o.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  Engine& e = Engine::Get();
  for (Scene* s : {&e.ActiveScene(), &e.PersistentScene()})
    for (auto& o : s->Objects())
      if (o->tag() == tag && o->activeInHierarchy() && !o->IsDestroyRequested()) return o.get();
  return nullptr;
}

}  // namespace engine
