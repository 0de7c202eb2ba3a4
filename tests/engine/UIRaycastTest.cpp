// Which pictures keep a tap and which let it through to the game, and the pointer state of
// engine::Input that carries the answer to game code.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// The headless platform's screen is 1080x1920.
class UIRaycastTest : public testsupport::EngineTest {
 public:  // the case tables build with these
  // Created without a parent, so each canvas is a root of its own, and the order ranks it against
  // the others.
  GameObject* MakeCanvas(const char* name, int order) {
    auto* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // An element centred `pos` canvas units from its parent's centre, or stretched over it.
  GameObject* MakeRect(const char* name, GameObject* parent, Vector2 size, Vector2 pos = {}) {
    auto* go = GameObject::Create(name, &parent->transform());
    auto* r = go->AddComponent<UIRect>();
    // A zero size means stretch: the anchors go to the parent's corners and the zero sizeDelta
    // adds nothing, so the element covers the parent exactly.
    if (size == Vector2{}) {
      r->anchorMin = {0.0f, 0.0f};
      r->anchorMax = {1.0f, 1.0f};
    }
    r->sizeDelta = size;
    r->anchoredPosition = pos;
    // The tests raycast without ticking the engine first, so the rectangle has to be worked out
    // here.
    r->ForceLayout();
    return go;
  }
  GameObject* MakePicture(const char* name, GameObject* parent, Vector2 size, Vector2 pos = {}) {
    GameObject* go = MakeRect(name, parent, size, pos);
    go->AddComponent<Image>();
    return go;
  }
};

// Screen pixels of a canvas point (the canvas is the 1080x1920 screen, origin at its centre).
Vector2 Px(float x, float y) {
  // For example, (0, 600) becomes pixel (540, 1560).
  return {540.0f + x, 960.0f + y};
}

TEST_F(UIRaycastTest, DecorationLetsATapThroughAndControlsAndPanelsKeepIt) {
  struct Case {
    const char* name;
    // Builds the UI under the tap at the canvas centre; returns the element that should keep it
    // (nullptr: the tap goes to the game).
    std::function<GameObject*(UIRaycastTest&, GameObject* canvas)> build;
  };
  const Case cases[] = {
      {"a background picture",
       [](UIRaycastTest& t, GameObject* c) {
         // Stretched over the canvas, so the tap does land on it; it passes through because the
         // picture belongs to no control.
         t.MakePicture("background", c, {});
         return static_cast<GameObject*>(nullptr);
       }},
      {"an icon over a background",
       [](UIRaycastTest& t, GameObject* c) {
         t.MakePicture("background", c, {});
         t.MakePicture("icon", c, {100.0f, 100.0f});
         return static_cast<GameObject*>(nullptr);
       }},
      {"a button",
       [](UIRaycastTest& t, GameObject* c) {
         GameObject* b = t.MakePicture("button", c, {300.0f, 300.0f});
         b->AddComponent<Button>();
         return b;
       }},
      {"a button's icon",
       [](UIRaycastTest& t, GameObject* c) {
         GameObject* b = t.MakePicture("button", c, {300.0f, 300.0f});
         b->AddComponent<Button>();
         // The expected hit is the icon itself, not the button above it in the hierarchy.
         return t.MakePicture("icon", b, {100.0f, 100.0f});
       }},
      {"a dialog's backdrop between its buttons",
       [](UIRaycastTest& t, GameObject* c) {
         GameObject* dim = t.MakePicture("dim", c, {});
         // The toggle spans -650 to -550 vertically, well away from the tap. Its presence under
         // the backdrop is what makes the backdrop keep it.
         t.MakePicture("ok", dim, {200.0f, 100.0f}, {0.0f, -600.0f})->AddComponent<Toggle>();
         return dim;
       }},
      {"a picture inside a dialog",
       [](UIRaycastTest& t, GameObject* c) {
         GameObject* dim = t.MakePicture("dim", c, {});
         // The field is a sibling of the badge, not its parent: a picture also keeps the tap when
         // a control sits elsewhere in the same dialog.
         t.MakeRect("field", dim, {200.0f, 100.0f}, {0.0f, -600.0f})->AddComponent<InputField>();
         return t.MakePicture("badge", dim, {100.0f, 100.0f});
       }},
      {"a panel with a fade group that blocks",
       [](UIRaycastTest& t, GameObject* c) {
         GameObject* panel = t.MakePicture("panel", c, {400.0f, 400.0f});
         // There is no control in this panel, so the group alone makes the picture keep the tap.
         panel->AddComponent<FadeGroup>();
         return panel;
       }},
      {"a coin flying over a button of a lower canvas",
       [](UIRaycastTest& t, GameObject* c) {
         // Order -1 puts this canvas below the HUD at 0. The coin has no control of its own but
         // covers a button, so it takes the tap and the button is not hit.
         GameObject* low = t.MakeCanvas("low", -1);
         GameObject* b = t.MakePicture("button", low, {300.0f, 300.0f});
         b->AddComponent<Button>();
         return t.MakePicture("coin", c, {64.0f, 64.0f});
       }},
      {"a button gone inactive",
       [](UIRaycastTest& t, GameObject* c) {
         GameObject* b = t.MakePicture("button", c, {300.0f, 300.0f});
         b->AddComponent<Button>();
         // An inactive button no longer counts as something underneath, so the icon lets the tap
         // through, unlike the coin above.
         b->SetActive(false);
         t.MakePicture("icon", c, {100.0f, 100.0f});
         return static_cast<GameObject*>(nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* canvas = MakeCanvas("HUD", 0);
    GameObject* keeper = c.build(*this, canvas);
    GameObject* hit = UIInput::Get().Raycast(Px(0.0f, 0.0f));
    EXPECT_EQ(hit, keeper) << "hit " << (hit ? hit->name() : "nothing");
    // PointerDown has to agree with the raycast: it reports the press as taken exactly when some
    // element keeps it.
    EXPECT_EQ(UIInput::Get().PointerDown(Px(0.0f, 0.0f)), keeper != nullptr);
    // Ends the press so that no case starts with one still held.
    UIInput::Get().PointerUp(Px(0.0f, 0.0f));
    // Destroys every canvas, not just the HUD, because a case may add a second root that would
    // otherwise lie under the taps of later cases.
    for (Canvas* root : engine.FindObjectsOfType<Canvas>())
      DestroyImmediate(root->gameObject());
  }
}

TEST_F(UIRaycastTest, InputRecordsEachPressWithWhetherTheUiTookItForOneFrame) {
  GameObject* canvas = MakeCanvas("HUD", 0);
  // The button spans 450 to 750 vertically and the icon -50 to 50, so each press below meets only
  // one of them.
  GameObject* button = MakePicture("button", canvas, {300.0f, 300.0f}, {0.0f, 600.0f});
  int clicks = 0;
  button->AddComponent<Button>()->AddListener([&] { ++clicks; });
  MakePicture("icon", canvas, {100.0f, 100.0f});

  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_TRUE(Input::ReportPointerDown(Px(0.0f, 600.0f)));
  Input::ReportPointerUp(Px(0.0f, 600.0f));
  EXPECT_EQ(clicks, 1) << "the press and release went to the UI";
  EXPECT_FALSE(Input::PressedOffUI());
  EXPECT_FALSE(Input::ReportPointerDown(Px(0.0f, 0.0f))) << "the icon lets it through";
  // Turns true with the second press, although the first one of this frame was taken by the UI.
  EXPECT_TRUE(Input::PressedOffUI());

  // Both presses fall in one frame and are kept in order, each with its own answer.
  ASSERT_EQ(Input::PointerPresses().size(), 2u);
  EXPECT_TRUE(Input::PointerPresses()[0].onUI);
  EXPECT_FALSE(Input::PointerPresses()[1].onUI);
  EXPECT_EQ(Input::PointerPresses()[1].position, Px(0.0f, 0.0f));
  EXPECT_TRUE(Input::GetPointerDown());
  // This comes from the first press; the second has not been released.
  EXPECT_TRUE(Input::GetPointerUp());

  // The second press is still held across the tick, so GetPointerDown tells of a new press, not of
  // a pointer being held.
  engine.Tick();
  EXPECT_FALSE(Input::GetPointerDown()) << "forgotten at the end of the frame";
  EXPECT_FALSE(Input::GetPointerUp());
  EXPECT_TRUE(Input::PointerPresses().empty());
  EXPECT_EQ(Input::pointerPosition(), Px(0.0f, 0.0f)) << "the last position stays";
}

}  // namespace
