// Small helpers for building UI trees in scene setups.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UI.h"

namespace uib {

// A UI element under `parent`, anchored at `anchor` (0..1 of the parent) with its pivot there,
// `pos` canvas units away from the anchor, `size` canvas units big.
engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size);
// An element that covers its parent.
engine::GameObject* Stretch(const std::string& name, engine::Transform* parent);
engine::Image* AddImage(engine::GameObject* go, const std::string& picture,
                        engine::Color color = engine::Color::White());
engine::TextLabel* AddText(engine::GameObject* go, const std::string& text, float fontSize,
                           engine::Color color = engine::Color::White(), bool bold = true);
engine::TextLabel* Label(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size, const std::string& text,
                         float fontSize, engine::Color color = engine::Color::White());
// A root canvas object with the portrait reference layout.
engine::GameObject* CanvasRoot(const std::string& name, int sortingOrder);

}  // namespace uib
