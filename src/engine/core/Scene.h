// A scene owns its game objects. Scenes are built by name (or build index) from registered
// builders; see Engine::RegisterScene.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Object;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  // -1 for the scene of objects that survive loads.
  int buildIndex() const { return _buildIndex; }

  // Objects with no parent, in creation order.
  std::vector<GameObject*> RootObjects() const;
  // Every object of the scene, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  std::string _name;
  int _buildIndex;
  std::vector<std::unique_ptr<GameObject>> _objects;

  void Adopt(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> Release(GameObject* obj);
  // Moves every destroyed object (its alive flag cleared) out into `out`, the last created first,
  // in one pass: releasing a tree of n objects one by one would cost n passes.
  void ReleaseDestroyed(std::vector<std::unique_ptr<Object>>& out);
  // Moves an object and its descendants to another scene.
  static void MoveTree(GameObject* obj, Scene* to);
};

}  // namespace engine
