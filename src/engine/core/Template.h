// A template is a recipe that builds a fresh object tree; copying a template runs the recipe.
// Templates are plain data (a name and a build function), usually filled from content data.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
  std::string name;
  // Fills the new root object (already named `name`): components, children, tag.
  std::function<void(GameObject& root)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a copy of the template under `parent` (or as a root of the active scene). Every
// component of the new tree wakes after the whole tree is built.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tmpl, Vector2 position, float rotation,
                        Transform* parent = nullptr);

}  // namespace engine
