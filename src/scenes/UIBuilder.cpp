#include "scenes/UIBuilder.h"

using namespace engine;

namespace uib {

GameObject* Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                 Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* r = go->AddComponent<UIRect>();
  r->anchorMin = anchor;
  r->anchorMax = anchor;
  r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return go;
}

GameObject* Stretch(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  auto* r = go->AddComponent<UIRect>();
  r->anchorMin = {0.0f, 0.0f};
  r->anchorMax = {1.0f, 1.0f};
  r->sizeDelta = {0.0f, 0.0f};
  r->anchoredPosition = {0.0f, 0.0f};
  return go;
}

Image* AddImage(GameObject* go, const std::string& picture, Color color) {
  auto* img = go->AddComponent<Image>();
  img->picture = picture;
  img->color = color;
  return img;
}

TextLabel* AddText(GameObject* go, const std::string& text, float fontSize, Color color,
                   bool bold) {
  auto* t = go->AddComponent<TextLabel>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  return t;
}

TextLabel* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                 Vector2 size, const std::string& text, float fontSize, Color color) {
  return AddText(Rect(name, parent, anchor, pos, size), text, fontSize, color);
}

GameObject* CanvasRoot(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  go->AddComponent<UIRect>();
  return go;
}

}  // namespace uib
