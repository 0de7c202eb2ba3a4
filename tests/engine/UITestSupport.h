// Shared pieces of the UI tests: the headless engine fixture with makers for canvases, laid-out
// rectangles and buttons.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "support/HeadlessEngine.h"

namespace engine::uitest {

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct Anchors {
  Vector2 min{0.5f, 0.5f};
  Vector2 max{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
};

class UIFixture : public testsupport::EngineTest {
 protected:
  void SetScreen(int width, int height) {
    headless.platform().width = width;
    headless.platform().height = height;
  }
  Canvas* MakeCanvas(const char* name = "canvas", int sortingOrder = 0) {
    auto* go = GameObject::Create(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }
  // An element laid out at once, as a scene build would leave it.
  UIRect* MakeRect(const char* name, GameObject* parent, Vector2 size, Vector2 position = {},
                   Anchors anchors = {}) {
    auto* go = GameObject::Create(name, &parent->transform());
    auto* r = go->AddComponent<UIRect>();
    r->anchorMin = anchors.min;
    r->anchorMax = anchors.max;
    r->pivot = anchors.pivot;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    r->ForceLayout();
    return r;
  }
  Button* MakeButton(const char* name, GameObject* parent, Vector2 size, Vector2 position = {}) {
    GameObject* go = MakeRect(name, parent, size, position)->gameObject();
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
  // Records the name of every button clicked.
  void Track(Button* button, std::vector<std::string>& clicks) {
    button->AddListener([&clicks, name = button->gameObject()->name()] { clicks.push_back(name); });
  }
};

}  // namespace engine::uitest
