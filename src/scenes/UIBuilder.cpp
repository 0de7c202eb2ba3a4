/*
 * Builds UI elements as GameObjects with a UIRect, then adds pictures, text or click handlers to
 * them. Rect and Stretch are the two bases: Label and PictureButton start from Rect, and
 * AddCaption goes through Label.
 */
#include "scenes/UIBuilder.h"

#include <utility>

using namespace engine;

namespace uib {

// Both anchors sit on the same point, so sizeDelta is the element's real size and doesn't follow
// the parent's.
GameObject* Rect(const std::string& name, Transform* parent, const Box& box) {
  GameObject* go = GameObject::Create(name, parent);
  auto* r = go->AddComponent<UIRect>();
  r->anchorMin = box.anchor;
  r->anchorMax = box.anchor;
  r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = box.pos;
  r->sizeDelta = box.size;
  return go;
}

// With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
// zero means an exact fit.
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

TextLabel* Label(const std::string& name, Transform* parent, const Text& look,
                 const std::string& text) {
  return AddText(Rect(name, parent, look.box), text, look.fontSize, look.color);
}

GameObject* PictureButton(const std::string& name, Transform* parent, const Box& box,
                          const std::string& picture, Color tint, std::function<void()> onClick) {
  GameObject* go = Rect(name, parent, box);
  AddImage(go, picture, tint);
  go->AddComponent<Button>()->AddListener(std::move(onClick));
  return go;
}

// The caption size comes from the button's sizeDelta: a 500 x 150 button with an inset of 60 x 40
// gets a 440 x 110 label. This needs a button made by Rect; on a stretched one sizeDelta is zero
// and the size would come out negative.
TextLabel* AddCaption(GameObject* button, const Caption& caption, const std::string& text) {
  Vector2 size = button->GetComponent<UIRect>()->sizeDelta - caption.inset;
  return Label("Text", &button->transform(),
               {{kCentre, caption.offset, size}, caption.fontSize, caption.color}, text);
}

GameObject* CanvasRoot(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  go->AddComponent<UIRect>();
  return go;
}

}  // namespace uib
