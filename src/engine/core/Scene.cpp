/*
 * Holds a scene's game objects by unique ownership and hands that ownership on. Adopt takes an
 * object in and Release gives one back undestroyed; MoveTree pairs the two to carry a tree into
 * another scene. ReleaseDestroyed sweeps out dead objects.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// The engine destroys a scene's objects through its lifecycle before the scene goes; what is
// left here has had its callbacks already.
Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : _objects)
    if (!o->transform().Parent()) out.push_back(o.get());
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> obj) {
  obj->_scene = this;
  _objects.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
  auto it = std::find_if(_objects.begin(), _objects.end(),
                         [obj](const auto& p) { return p.get() == obj; });
  if (it == _objects.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  _objects.erase(it);
  return out;
}

void Scene::ReleaseDestroyed(std::vector<std::unique_ptr<Object>>& out) {
  size_t firstOut = out.size();
  size_t kept = 0;
  for (size_t i = 0; i < _objects.size(); ++i) {
    // A null alive cell marks a dead object. Survivors slide down into the gaps, which keeps
    // creation order: with B dead in A B C, C moves to slot 1 and kept ends at 2.
    if (*_objects[i]->AliveCell() == nullptr) {
      out.push_back(std::move(_objects[i]));
    } else {
      if (kept != i) _objects[kept] = std::move(_objects[i]);
      ++kept;
    }
  }
  _objects.resize(kept);
  // Only the part appended here is reversed; entries already in out keep their places.
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(firstOut), out.end());
}

void Scene::MoveTree(GameObject* obj, Scene* to) {
  if (obj->_scene == to) return;
  if (auto owned = obj->_scene->Release(obj)) to->Adopt(std::move(owned));
  for (Transform* c : obj->transform().Children())
    MoveTree(c->gameObject(), to);
}

}  // namespace engine
