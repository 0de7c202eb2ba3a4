/*
 * Runs a template's recipe on a new root, between BeginConstruction and EndConstruction.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
  Engine& e = Engine::Get();
  e.BeginConstruction();
  GameObject* root = GameObject::Create(tmpl.name, parent);
  if (tmpl.build) tmpl.build(*root);
  e.EndConstruction();
  return root;
}

GameObject* Instantiate(const Template& tmpl, Vector2 position, float rotation, Transform* parent) {
  Engine& e = Engine::Get();
  e.BeginConstruction();
  GameObject* root = GameObject::Create(tmpl.name, parent);
  if (tmpl.build) tmpl.build(*root);
  // Set after the recipe, so this pose replaces any the recipe gave the root, and before
  // EndConstruction, so waking components already see it.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  e.EndConstruction();
  return root;
}

}  // namespace engine
