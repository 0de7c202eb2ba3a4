/*
 * Clicks buttons and toggles directly from code, without pointer input, and checks which handlers
 * run, what a control shows and when it refuses the click. Each test builds a small tree under a
 * canvas, because interactability and alpha depend on the objects above a control as well as on
 * the control itself. Handlers record their calls in local lists, so both the order and the number
 * of calls can be compared.
 */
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

// The fixtures add nothing of their own; googletest takes the suite name from the fixture class,
// so each group of tests gets its own name.
class ButtonTest : public UIFixture {};
class ToggleTest : public UIFixture {};
class UIFadeGroupTest : public UIFixture {};

// ---------------------------------------------------------------- button

TEST_F(ButtonTest, ClickRunsHandlersInOrderOnlyWhenInteractable) {
  Canvas* canvas = MakeCanvas();
  GameObject* panel = MakeRect("panel", canvas->gameObject(), {500.0f, 500.0f})->gameObject();
  Button* button = MakeButton("b", panel, {100.0f, 100.0f});
  std::vector<int> calls;
  button->AddListener([&] { calls.push_back(1); });
  // Added through the event itself instead of the button. Both ways feed one list, so the id
  // returned here also works with the button's RemoveListener.
  int second = button->onClick.AddListener([&] { calls.push_back(2); });
  button->AddListener([&] { calls.push_back(3); });

  EXPECT_TRUE(button->Click());
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(button->RemoveListener(second));
  // An id that has already been removed is reported as not found.
  EXPECT_FALSE(button->RemoveListener(second));
  calls.clear();
  button->Click();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));

  auto* group = panel->AddComponent<FadeGroup>();
  // A way to make the button refuse clicks. Calling `set` with false has to undo it fully, since
  // the next entry starts from a button that works.
  struct Blocker {
    const char* name;
    std::function<void(bool blocked)> set;
  };
  const Blocker blockers[] = {
      {"not interactable", [&](bool b) { button->interactable = !b; }},
      {"disabled", [&](bool b) { button->SetEnabled(!b); }},
      {"parent inactive", [&](bool b) { panel->SetActive(!b); }},
      {"group not interactable", [&](bool b) { group->interactable = !b; }},
  };
  for (const Blocker& blocker : blockers) {
    SCOPED_TRACE(blocker.name);
    calls.clear();
    blocker.set(true);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(calls.empty());
    blocker.set(false);
    EXPECT_TRUE(button->Click());
    // Two calls, not three: the second handler was removed above.
    EXPECT_EQ(calls.size(), 2u);
  }

  button->RemoveAllListeners();
  calls.clear();
  button->Click();
  EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, HandlersMayChangeTheListOrDestroyTheButton) {
  Canvas* canvas = MakeCanvas();
  Button* button = MakeButton("b", canvas->gameObject(), {100.0f, 100.0f});
  std::vector<std::string> calls;
  int once = 0, later = 0;
  // Captured by reference, because the id is known only once AddListener has returned, which is
  // before any click.
  once = button->AddListener([&] {
    calls.push_back("once");
    button->RemoveListener(once);
  });
  // Changes the list on both sides of itself during a click: a handler removed before its turn
  // must not run, and one added must wait for the next click.
  button->AddListener([&] {
    calls.push_back("remover");
    button->RemoveListener(later);
    button->AddListener([&] { calls.push_back("added"); });
  });
  later = button->AddListener([&] { calls.push_back("later"); });

  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "remover"}));
  calls.clear();
  // This click adds another "added" handler, but only the one from the first click runs. The
  // handler that removed itself is gone.
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));

  // A close button that destroys its own popup; the handlers after it still run.
  Button* doomed = MakeButton("close", canvas->gameObject(), {100.0f, 100.0f});
  // Lets the test ask whether the button still exists after its object is destroyed, which the raw
  // pointer could not tell.
  Ref<Button> doomedRef = doomed;
  calls.clear();
  // The pointer is captured by value, so the handler does not depend on the local variable.
  doomed->AddListener([&calls, doomed] {
    calls.push_back("close");
    DestroyImmediate(doomed->gameObject());
  });
  doomed->AddListener([&calls] { calls.push_back("after"); });
  EXPECT_TRUE(doomed->Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "after"}));
  engine.Tick();
  EXPECT_FALSE(doomedRef);
}

// ---------------------------------------------------------------- toggle

TEST_F(ToggleTest, FiresOnlyOnARealChangeAndShowsItsGraphics) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeRect("sound", canvas->gameObject(), {100.0f, 100.0f})->gameObject();
  auto* on = GameObject::Create("on", &go->transform());
  auto* off = GameObject::Create("off", &go->transform());
  auto* toggle = go->AddComponent<Toggle>();
  toggle->graphicOn = on;
  toggle->graphicOff = off;
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool v) { changes.push_back(v); });

  // The toggle starts off, so setting it off is no change and fires nothing.
  toggle->SetIsOn(false);
  EXPECT_TRUE(changes.empty());
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{true}));
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());

  // Skips the listeners but still swaps the graphics, so the list of changes stays at one entry.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());

  // A click flips the state and notifies, like SetIsOn with the opposite value.
  EXPECT_TRUE(toggle->Click());
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, true}));
  toggle->interactable = false;
  EXPECT_FALSE(toggle->Click());
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(changes.size(), 2u);
}

// ---------------------------------------------------------------- fade group

TEST_F(UIFadeGroupTest, AlphaMultipliesUpTheChainAndGroupsGateInteraction) {
  Canvas* canvas = MakeCanvas();
  GameObject* popup = MakeRect("popup", canvas->gameObject(), {800.0f, 800.0f})->gameObject();
  GameObject* row = MakeRect("row", popup, {800.0f, 200.0f})->gameObject();
  Button* ok = MakeButton("ok", row, {100.0f, 100.0f});
  auto* outer = popup->AddComponent<FadeGroup>();
  auto* inner = row->AddComponent<FadeGroup>();
  // Sits on the button itself but is disabled below, so its 0.1 must not count.
  auto* ignored = ok->gameObject()->AddComponent<FadeGroup>();
  outer->alpha = 0.5f;
  inner->alpha = 0.4f;
  ignored->alpha = 0.1f;
  ignored->SetEnabled(false);

  // 0.5 from the popup times 0.4 from the row gives 0.2; counting the disabled group would give
  // 0.02.
  EXPECT_NEAR(FadeGroup::EffectiveAlpha(ok->gameObject()), 0.2f, 1e-6f);
  EXPECT_NEAR(FadeGroup::EffectiveAlpha(row), 0.2f, 1e-6f);
  EXPECT_NEAR(FadeGroup::EffectiveAlpha(popup), 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(canvas->gameObject()), 1.0f);
  inner->alpha = 1.5f;  // clamped
  // The row's 1.5 counts as 1, which leaves the popup's 0.5 alone.
  EXPECT_NEAR(FadeGroup::EffectiveAlpha(ok->gameObject()), 0.5f, 1e-6f);

  auto* toggle = row->AddComponent<Toggle>();
  EXPECT_TRUE(ok->IsInteractable());
  // Set two levels above the button and one above the toggle; both must refuse clicks although
  // their own flags are untouched.
  outer->interactable = false;
  EXPECT_FALSE(ok->IsInteractable());
  EXPECT_FALSE(ok->Click());
  EXPECT_FALSE(toggle->Click());
  EXPECT_FALSE(toggle->isOn());
  outer->SetEnabled(false);  // a disabled group has no say
  EXPECT_TRUE(ok->IsInteractable());
  // With the popup's group out and the row's clamped to 1, nothing dims the button any more.
  EXPECT_NEAR(FadeGroup::EffectiveAlpha(ok->gameObject()), 1.0f, 1e-6f);
}

}  // namespace
