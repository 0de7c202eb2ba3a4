#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/UITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace engine::uitest;

namespace {

class UIInputTest : public UIFixture {};

// ---------------------------------------------------------------- pointer input

// Pixels of a canvas point at the 1080x1920 reference screen.
Vector2 Px(float x, float y) {
  return {540.0f + x, 960.0f + y};
}

TEST_F(UIInputTest, TapGoesToTheTopMostButtonAndMissesAreNotTaken) {
  // The popup canvas is made first but sorts above the HUD.
  Canvas* popup = MakeCanvas("popup", 5);
  Canvas* hud = MakeCanvas("hud", 0);
  Button* back = MakeButton("back", hud->gameObject(), {300.0f, 300.0f});
  Button* front = MakeButton("front", hud->gameObject(), {300.0f, 300.0f}, {100.0f, 0.0f});
  MakeRect("icon", front->gameObject(), {50.0f, 50.0f})->gameObject()->AddComponent<Image>();
  Button* low = MakeButton("low", hud->gameObject(), {300.0f, 300.0f}, {0.0f, 600.0f});
  Button* high = MakeButton("high", popup->gameObject(), {300.0f, 300.0f}, {0.0f, 600.0f});
  std::vector<std::string> clicks;
  for (Button* b : {back, front, low, high})
    Track(b, clicks);
  UIInput& input = UIInput::Get();

  auto tap = [&](Vector2 px) {
    bool down = input.PointerDown(px);
    bool up = input.PointerUp(px);
    EXPECT_EQ(down, up);
    return down;
  };
  EXPECT_TRUE(tap(Px(50.0f, 0.0f)));    // both hud buttons: the later sibling
  EXPECT_TRUE(tap(Px(100.0f, 0.0f)));   // on the icon: it forwards to its button
  EXPECT_TRUE(tap(Px(-100.0f, 0.0f)));  // only the back one
  EXPECT_TRUE(tap(Px(0.0f, 600.0f)));   // both canvases: the higher sorting order
  EXPECT_EQ(clicks, (std::vector<std::string>{"front", "front", "back", "high"}));

  clicks.clear();
  EXPECT_FALSE(tap(Px(-400.0f, -800.0f)));  // on nothing: the game may throw
  EXPECT_EQ(input.Raycast(Px(-400.0f, -800.0f)), nullptr);

  // Pressed while held; sliding off before release cancels the click.
  EXPECT_TRUE(input.PointerDown(Px(100.0f, 0.0f)));
  EXPECT_TRUE(front->pressed);
  EXPECT_EQ(input.pressedWidget(), front);
  EXPECT_TRUE(input.PointerUp(Px(-400.0f, -800.0f)));
  EXPECT_FALSE(front->pressed);
  // A press that began off the UI is not the UI's, wherever it ends.
  EXPECT_FALSE(input.PointerDown(Px(-400.0f, -800.0f)));
  EXPECT_FALSE(input.PointerUp(Px(100.0f, 0.0f)));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UIInputTest, WhatBlocksATapAndWhatLetsItThrough) {
  struct Case {
    const char* name;
    std::function<void(Canvas*, Button* back, Button* front)> setup;
    const char* clicked;  // "" for none
    bool taken;
  };
  const Case cases[] = {
      {"front not interactable", [](Canvas*, Button*, Button* f) { f->interactable = false; }, "",
       true},
      {"front inactive", [](Canvas*, Button*, Button* f) { f->gameObject()->SetActive(false); },
       "back", true},
      {"front under a see-through group",
       [](Canvas*, Button*, Button* f) {
         f->gameObject()->AddComponent<FadeGroup>()->blocksRaycasts = false;
       },
       "back", true},
      {"dim overlay on top",
       [this](Canvas* c, Button*, Button*) {
         MakeRect("dim", c->gameObject(), {0.0f, 0.0f}, {}, {{0.0f, 0.0f}, {1.0f, 1.0f}})
             ->gameObject()
             ->AddComponent<Image>();
       },
       "", true},
      {"decoration on top",
       [this](Canvas* c, Button*, Button*) {
         MakeRect("sparkle", c->gameObject(), {500.0f, 500.0f})
             ->gameObject()
             ->AddComponent<Image>()
             ->raycastTarget = false;
       },
       "front", true},
      {"both clipped by a mask",
       [](Canvas*, Button* b, Button*) {
         auto* maskGo = b->gameObject()->transform().Parent()->gameObject();
         maskGo->AddComponent<Image>()->mask = true;
       },
       "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas* canvas = MakeCanvas();
    // Both buttons sit in a small scroll window whose rectangle does not reach the tap.
    GameObject* window =
        MakeRect("window", canvas->gameObject(), {100.0f, 100.0f}, {-300.0f, 0.0f})->gameObject();
    Button* back = MakeButton("back", window, {300.0f, 300.0f}, {300.0f, 0.0f});
    Button* front = MakeButton("front", window, {300.0f, 300.0f}, {300.0f, 0.0f});
    std::vector<std::string> clicks;
    Track(back, clicks);
    Track(front, clicks);
    c.setup(canvas, back, front);

    UIInput& input = UIInput::Get();
    EXPECT_EQ(input.PointerDown(Px(0.0f, 0.0f)), c.taken);
    input.PointerUp(Px(0.0f, 0.0f));
    EXPECT_EQ(clicks, std::string(c.clicked).empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.clicked});
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(UIInputTest, TapsFocusFieldsFlipTogglesAndATapElsewhereEndsEditing) {
  Canvas* canvas = MakeCanvas();
  auto* field = MakeRect("field", canvas->gameObject(), {600.0f, 100.0f}, {0.0f, 300.0f})
                    ->gameObject()
                    ->AddComponent<InputField>();
  auto* toggle = MakeRect("toggle", canvas->gameObject(), {100.0f, 100.0f}, {0.0f, -300.0f})
                     ->gameObject()
                     ->AddComponent<Toggle>();
  std::vector<std::string> ends;
  field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
  UIInput& input = UIInput::Get();

  input.PointerDown(Px(0.0f, 300.0f));
  EXPECT_FALSE(field->isFocused());  // focus comes with the release, like a click
  input.PointerUp(Px(0.0f, 300.0f));
  ASSERT_TRUE(field->isFocused());
  field->InsertText("42");
  // Tapping the field again keeps editing going.
  input.PointerDown(Px(10.0f, 300.0f));
  input.PointerUp(Px(10.0f, 300.0f));
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(ends.empty());

  input.PointerDown(Px(0.0f, -300.0f));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"42"}));
  input.PointerUp(Px(0.0f, -300.0f));
  EXPECT_TRUE(toggle->isOn());
}

}  // namespace
