// Small helpers for building UI trees in scene setups, and the types of the layout tables that
// each panel's file starts with. All lengths are canvas reference pixels (the canvas is laid out
// at 1080 x 1920 and scaled to the screen); positions are offsets from the anchor, y up.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace uib {

// Anchors, as fractions of the parent's rectangle from its bottom-left corner.
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vector2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vector2 kRight{1.0f, 0.5f};
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};

// Where an element sits: its pivot (its centre) pinned at `anchor` of the parent, `pos` away from
// it, `size` big.
struct Box {
  engine::Vector2 anchor = kCentre;
  engine::Vector2 pos;
  engine::Vector2 size;
};

// A text label: where it sits, its font size (canvas pixels) and colour.
struct Text {
  Box box;
  float fontSize = 40.0f;
  engine::Color color = engine::Color::White();
};

// The caption of a button: `inset` smaller than the button (in total on each axis), `offset`
// from the button's centre.
struct Caption {
  engine::Vector2 offset;
  engine::Vector2 inset;
  float fontSize = 40.0f;
  engine::Color color = engine::Color::White();
};

// A UI element under `parent`.
engine::GameObject* Rect(const std::string& name, engine::Transform* parent, const Box& box);
// An element that covers its parent.
engine::GameObject* Stretch(const std::string& name, engine::Transform* parent);
engine::Image* AddImage(engine::GameObject* go, const std::string& picture,
                        engine::Color color = engine::Color::White());
engine::TextLabel* AddText(engine::GameObject* go, const std::string& text, float fontSize,
                           engine::Color color = engine::Color::White(), bool bold = true);
// A bold text label under `parent`.
engine::TextLabel* Label(const std::string& name, engine::Transform* parent, const Text& look,
                         const std::string& text);
// A picture (tinted `tint`; empty: a plain colour) that runs `onClick` when tapped.
engine::GameObject* PictureButton(const std::string& name, engine::Transform* parent,
                                  const Box& box, const std::string& picture, engine::Color tint,
                                  std::function<void()> onClick);
// The caption label "Text" on `button` (an element made by Rect).
engine::TextLabel* AddCaption(engine::GameObject* button, const Caption& caption,
                              const std::string& text);
// A click handler that calls `fn` on `target` for as long as the target lives.
template <class T>
std::function<void()> Call(T* target, void (T::*fn)()) {
  engine::Ref<T> ref = target;
  return [ref, fn] {
    if (ref) (ref.Get()->*fn)();
  };
}

// A root canvas object with the portrait reference layout, drawn in `sortingOrder` among the
// canvases (higher on top).
engine::GameObject* CanvasRoot(const std::string& name, int sortingOrder);

}  // namespace uib
