/*
 * Drives the UI components without a window: the tests write the screen size into the headless
 * platform, let engine.Tick stand for a frame, and pass pointer and text input as plain calls.
 * UIFixture owns the engine and builds canvases, laid-out rects and buttons for the tests. A test
 * usually changes a field, the screen or the camera, then ticks or forces a layout, and only then
 * compares positions, because a canvas takes up a new screen size on a tick. Listener tests
 * collect calls in local vectors and compare their order and number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/UI.h"

using namespace engine;

namespace {

// Both checks are non-fatal, so a wrong x does not hide a wrong y. The default tolerance suits
// canvas units and pixels, which run into the thousands; comparisons in world units mostly pass a
// tighter one.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The points are fractions of the parent, with (0, 0) at the bottom left and (1, 1) at the top
// right. Where min equals max on an axis, sizeDelta is the size on that axis; where they differ,
// the size is the parent's span between them plus sizeDelta. The defaults give a fixed size around
// the parent's centre.
struct Anchors {
  Vector2 min{0.5f, 0.5f};
  Vector2 max{0.5f, 0.5f};
  // A fraction of the element's own rectangle: the point that anchoredPosition places and that
  // scale and rotation turn about.
  Vector2 pivot{0.5f, 0.5f};
};

class UIFixture : public ::testing::Test {
 protected:
  // The engine member is constructed before SetUp and destroyed after TearDown, so both installs
  // happen while it exists.
  void SetUp() override { Platform::Install(nullptr); }
  void TearDown() override { Platform::Install(nullptr); }

  // Needs the headless platform in place. An existing canvas takes up the new size on the next
  // tick, so callers tick before they read it.
  void SetScreen(int width, int height) {
    HeadlessPlatformOrNull()->width = width;
    HeadlessPlatformOrNull()->height = height;
  }
  Canvas* MakeCanvas(const char* name = "canvas", int sortingOrder = 0) {
    auto* go = GameObject::Create(name);
    // The canvas has a usable size as soon as it is added; tests read its scale and lay out
    // children before the first tick.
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
    // Must come last, since layout turns the anchors, pivot, size and position set above into the
    // rectangle and the local position.
    r->ForceLayout();
    return r;
  }
  Button* MakeButton(const char* name, GameObject* parent, Vector2 size, Vector2 position = {}) {
    // The default anchors apply, so the position is an offset from the parent's centre to the
    // button's centre.
    GameObject* go = MakeRect(name, parent, size, position)->gameObject();
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
  // Records the name of every button clicked.
  void Track(Button* button, std::vector<std::string>& clicks) {
    // The name is copied into the handler, so recording a click needs nothing from the button. The
    // vector is held by reference and must outlive the clicks.
    button->AddListener([&clicks, name = button->gameObject()->name()] { clicks.push_back(name); });
  }

  Engine engine;
};

class CanvasTest : public UIFixture {};
class UIRectTest : public UIFixture {};
class ButtonTest : public UIFixture {};
class ToggleTest : public UIFixture {};
class UIFadeGroupTest : public UIFixture {};
class InputFieldTest : public UIFixture {};
class UIInputTest : public UIFixture {};

// ---------------------------------------------------------------- canvas

TEST_F(CanvasTest, ScaleFollowsTheScreenAndFitKeepsTheReferenceVisible) {
  Canvas* canvas = MakeCanvas();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  ExpectNear(canvas->canvasSize(), {1080.0f, 1920.0f});

  struct Case {
    int width, height;
    Canvas::ScaleMode mode;
    float scale;
    Vector2 size;
  };
  // Fit takes the smaller of the two ratios of screen to reference. At 1920x1080 these are 1.778
  // and 0.5625, so the scale is 0.5625 and the canvas is 1920 / 0.5625 = 3413.33 wide and 1080 /
  // 0.5625 = 1920 tall. MatchWidth takes the width ratio whatever the height: 1080 / 1.778 =
  // 607.5.
  const Case cases[] = {
      {1080, 1920, Canvas::ScaleMode::Fit, 1.0f, {1080.0f, 1920.0f}},
      {2160, 3840, Canvas::ScaleMode::Fit, 2.0f, {1080.0f, 1920.0f}},
      // Landscape window: the height limits, the canvas grows wide.
      {1920, 1080, Canvas::ScaleMode::Fit, 0.5625f, {3413.333f, 1920.0f}},
      // Narrower than the reference: the width limits, the canvas grows tall.
      {720, 1920, Canvas::ScaleMode::Fit, 2.0f / 3.0f, {1080.0f, 2880.0f}},
      {1920, 1080, Canvas::ScaleMode::MatchWidth, 1920.0f / 1080.0f, {1080.0f, 607.5f}},
      {720, 1920, Canvas::ScaleMode::MatchHeight, 1.0f, {720.0f, 1920.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " +
                 std::to_string(static_cast<int>(c.mode)));
    canvas->scaleMode = c.mode;
    SetScreen(c.width, c.height);
    engine.Tick();  // the canvas notices on its own
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    ExpectNear(canvas->canvasSize(), c.size);
    // The canvas origin is the middle of the screen in each mode; at 720x1920 it is pixel (360,
    // 960).
    ExpectNear(canvas->CanvasToScreen({0.0f, 0.0f}),
               {static_cast<float>(c.width) / 2.0f, static_cast<float>(c.height) / 2.0f});
    // The other modes may cut the reference off, as MatchWidth does with a height of 607.5, so
    // this is checked for Fit alone.
    if (c.mode == Canvas::ScaleMode::Fit) {
      EXPECT_GE(canvas->canvasSize().x, 1080.0f - 1e-2f);
      EXPECT_GE(canvas->canvasSize().y, 1920.0f - 1e-2f);
    }
  }

  // A minimised window keeps the last good values rather than dividing by zero.
  SetScreen(0, 0);
  engine.Tick();
  // These values come from the last row of the table, so a row added after it changes what is
  // expected here.
  ExpectNear(canvas->canvasSize(), {720.0f, 1920.0f});
}

TEST_F(CanvasTest, SitsInTheCameraViewAndConvertsBothWays) {
  auto* camGo = GameObject::Create("camera");
  // The test never hands the camera to the canvas; the canvas finds it by itself.
  camGo->SetTag("MainCamera");
  camGo->transform().SetPosition({3.0f, -2.0f});
  auto* cam = camGo->AddComponent<Camera>();
  // Half the height of the view: the camera sees 16 world units from bottom to top.
  cam->orthographicSize = 8.0f;
  Canvas* canvas = MakeCanvas();
  // A coin counter pinned to the top-right corner.
  UIRect* counter = MakeRect("counter", canvas->gameObject(), {200.0f, 100.0f}, {},
                             {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}});

  ExpectNear(canvas->transform().position(), {3.0f, -2.0f}, 1e-4f);
  // The view height spread over the 1920 canvas units of the screen height, about 0.00833 world
  // units each.
  EXPECT_NEAR(canvas->worldUnitsPerUnit(), 16.0f / 1920.0f, 1e-6f);
  // Two opposite corners and one point off the centre, where a swapped axis or a wrong sign would
  // show.
  for (Vector2 px : {Vector2{0.0f, 0.0f}, Vector2{1080.0f, 1920.0f}, Vector2{200.0f, 1500.0f}}) {
    ExpectNear(canvas->ScreenToWorld(px), cam->ScreenToWorldPoint(px), 1e-4f);
    ExpectNear(canvas->WorldToScreen(canvas->ScreenToWorld(px)), px);
  }
  Vector2 p{123.0f, -456.0f};
  ExpectNear(canvas->WorldToCanvas(canvas->CanvasToWorld(p)), p);
  // Corner 2 is the top right one. With anchors and pivot all at (1, 1) it must fall on the last
  // pixel corner of the screen.
  ExpectNear(counter->WorldCorners()[2], cam->ScreenToWorldPoint({1080.0f, 1920.0f}), 1e-4f);

  // The camera moves and zooms; the canvas follows within the frame, without a new layout.
  camGo->transform().SetPosition({10.0f, 4.0f});
  cam->orthographicSize = 5.0f;
  SetScreen(1920, 1080);
  engine.Tick();
  ExpectNear(canvas->ScreenToWorld({960.0f, 540.0f}), {10.0f, 4.0f}, 1e-4f);
  // Pixel (960, 1080) is the middle of the top edge, so it lies 5 units above the camera: 4 + 5 =
  // 9.
  ExpectNear(canvas->ScreenToWorld({960.0f, 1080.0f}), {10.0f, 9.0f}, 1e-4f);
  ExpectNear(counter->WorldCorners()[2], cam->ScreenToWorldPoint({1920.0f, 1080.0f}), 1e-4f);

  // A pinned view wins over the camera until the canvas follows it again.
  canvas->SetCameraView({0.0f, 0.0f}, 100.0f);
  engine.Tick();
  // The second argument of SetCameraView is the full height of the view, unlike orthographicSize.
  // With 100 units around y = 0, the top edge is at 50.
  ExpectNear(canvas->ScreenToWorld({960.0f, 1080.0f}), {0.0f, 50.0f}, 1e-3f);
  canvas->FollowCamera();
  engine.Tick();
  // The camera did not move while the view was pinned, so the earlier result returns.
  ExpectNear(canvas->ScreenToWorld({960.0f, 1080.0f}), {10.0f, 9.0f}, 1e-4f);
}

// ---------------------------------------------------------------- layout

TEST_F(UIRectTest, TopBarAndCentredBoxKeepTheirPlaceOnEveryScreen) {
  Canvas* canvas = MakeCanvas();
  // The anchors span the parent's width along its top edge, so a sizeDelta of 0 means full width
  // and 200 is the height. The pivot at the top centre makes the bar hang down.
  UIRect* bar = MakeRect("bar", canvas->gameObject(), {0.0f, 200.0f}, {},
                         {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}});
  // Anchor and pivot are both the middle of a right edge, so the -20 is the gap between the two
  // right edges.
  UIRect* close = MakeRect("close", bar->gameObject(), {120.0f, 120.0f}, {-20.0f, 0.0f},
                           {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}});
  UIRect* box = MakeRect("box", canvas->gameObject(), {400.0f, 300.0f}, {10.0f, -20.0f});

  struct Case {
    int width, height;
    Vector2 canvas;  // the screen in canvas units
  };
  for (const Case& c :
       {Case{1080, 1920, {1080.0f, 1920.0f}}, Case{1920, 1080, {3413.333f, 1920.0f}},
        Case{720, 1920, {1080.0f, 2880.0f}}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SetScreen(c.width, c.height);
    engine.Tick();
    // The canvas origin is its centre, so the right edge is at halfW and the top edge at halfH.
    float halfW = c.canvas.x / 2.0f, halfH = c.canvas.y / 2.0f;
    // The bar spans the top edge and hangs down from it.
    EXPECT_NEAR(bar->width(), c.canvas.x, 1e-2f);
    EXPECT_NEAR(bar->height(), 200.0f, 1e-4f);
    ExpectNear(bar->transform().localPosition(), {0.0f, halfH});
    // The close button sits 20 units in from the bar's right end, half way down it.
    ExpectNear(close->transform().localPosition(), {halfW - 20.0f, -100.0f});
    // The bar's middle is 100 below the top edge, and the button reaches 60 above that middle:
    // halfH - 100 + 60 = halfH - 40.
    ExpectNear(close->WorldCorners()[2], canvas->CanvasToWorld({halfW - 20.0f, halfH - 40.0f}));
    // The box stays centred, offset by its anchored position, at its own size.
    ExpectNear(box->transform().localPosition(), {10.0f, -20.0f});
    EXPECT_FLOAT_EQ(box->width(), 400.0f);
    // Corner 0 is the bottom left one: 10 - 200 = -190 and -20 - 150 = -170.
    ExpectNear(box->WorldCorners()[0], canvas->CanvasToWorld({-190.0f, -170.0f}));
  }
}

TEST_F(UIRectTest, StretchedOverlayFollowsTheCanvasSize) {
  Canvas* canvas = MakeCanvas();
  const Anchors fill{{0.0f, 0.0f}, {1.0f, 1.0f}};
  UIRect* dim = MakeRect("dim", canvas->gameObject(), {0.0f, 0.0f}, {}, fill);
  // On stretched axes a negative sizeDelta is a margin: on the 1080x1920 canvas the panel is 1040
  // by 1820.
  UIRect* panel = MakeRect("panel", dim->gameObject(), {-40.0f, -100.0f}, {0.0f, -10.0f}, fill);

  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    SetScreen(w, h);
    engine.Tick();
    Vector2 size = canvas->canvasSize();
    ExpectNear(dim->rect().size(), size);
    // The overlay covers the whole canvas, which is centred on its origin, so opposite corners lie
    // at minus and plus half the size.
    ExpectNear(dim->WorldCorners()[0], canvas->CanvasToWorld(size * -0.5f));
    ExpectNear(dim->WorldCorners()[2], canvas->CanvasToWorld(size * 0.5f));
    ExpectNear(panel->rect().size(), size - Vector2{40.0f, 100.0f});
    ExpectNear(panel->transform().localPosition(), {0.0f, -10.0f});
  }

  // A size set through the anchors becomes that size on a stretched axis too.
  panel->SetSizeWithCurrentAnchors(true, 500.0f);
  EXPECT_NEAR(panel->width(), 500.0f, 1e-2f);
  // The canvas is still 3413.33 wide from the last pass of the loop, so sizeDelta has to become
  // 500 - 3413.33 = -2913.33 to give a width of 500.
  EXPECT_NEAR(panel->sizeDelta.x, 500.0f - canvas->canvasSize().x, 1e-2f);
}

TEST_F(UIRectTest, MovedTransformsStayPutUntilTheNextLayout) {
  Canvas* canvas = MakeCanvas();
  UIRect* box = MakeRect("box", canvas->gameObject(), {400.0f, 300.0f}, {10.0f, -20.0f});
  auto moveAway = [&] { box->transform().SetLocalPosition({300.0f, 300.0f}); };  // as a tween does

  moveAway();
  // Nothing changes the canvas size during these frames, so no layout runs and the moved position
  // survives.
  engine.RunFrames(3);
  ExpectNear(box->transform().localPosition(), {300.0f, 300.0f});
  // Layout works from anchoredPosition, which the move did not touch, so the box returns to its
  // place.
  box->ForceLayout();
  ExpectNear(box->transform().localPosition(), {10.0f, -20.0f});

  moveAway();
  SetScreen(1920, 1080);
  // The turned screen widens the canvas from 1080 to 3413.33 units, and that change of size is
  // what sets off the layout.
  engine.Tick();
  ExpectNear(box->transform().localPosition(), {10.0f, -20.0f});

  moveAway();
  // Switching the object on again lays it out at once; no tick follows before the check.
  box->gameObject()->SetActive(false);
  box->gameObject()->SetActive(true);
  ExpectNear(box->transform().localPosition(), {10.0f, -20.0f});
}

TEST_F(UIRectTest, FollowingTheCameraIsNoLayoutMoment) {
  auto* camGo = GameObject::Create("camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  Canvas* canvas = MakeCanvas();
  UIRect* box = MakeRect("box", canvas->gameObject(), {400.0f, 300.0f}, {10.0f, -20.0f});
  // The displaced box is the detector: a single layout during the steps below would put it back at
  // (10, -20).
  box->transform().SetLocalPosition({300.0f, 300.0f});

  // The canvas moves and rescales with the view, but its size in canvas units stays.
  camGo->transform().SetPosition({7.0f, -3.0f});
  cam->orthographicSize = 12.0f;
  engine.Tick();
  canvas->SetCameraView({1.0f, 1.0f}, 50.0f);
  engine.Tick();
  canvas->FollowCamera();
  // An explicit Refresh must not cause a layout either while the canvas size stays the same.
  canvas->Refresh();
  engine.Tick();
  ExpectNear(canvas->transform().position(), {7.0f, -3.0f}, 1e-4f);
  ExpectNear(box->transform().localPosition(), {300.0f, 300.0f});

  // A new reference resolution is a new canvas size: the tree is laid out again.
  canvas->referenceResolution = {1080.0f, 2400.0f};
  engine.Tick();
  // The height now limits the scale: 1920 / 2400 = 0.8, so the canvas is 1080 / 0.8 = 1350 wide
  // and 1920 / 0.8 = 2400 tall.
  ExpectNear(canvas->canvasSize(), {1350.0f, 2400.0f});
  ExpectNear(box->transform().localPosition(), {10.0f, -20.0f});
}

TEST_F(UIRectTest, HitTestFollowsPivotScaleAndRotation) {
  Canvas* canvas = MakeCanvas();  // no camera: canvas units are world units, centred on 0
  // With its pivot at the bottom left corner and placed on the canvas centre, the rect covers x
  // from 0 to 200 and y from 0 to 100.
  UIRect* r = MakeRect("r", canvas->gameObject(), {200.0f, 100.0f}, {},
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}});
  struct Case {
    float scale, degrees;
    Vector2 world;
    bool inside;
  };
  // At scale 2 the rect reaches (400, 200), so (350, 150) is inside. A turn of 90 degrees takes
  // (x, y) to (-y, x), so the rect covers x from -100 to 0 and y from 0 to 200: (-50, 150) is now
  // inside and (150, 50) is out.
  const Case cases[] = {
      {1.0f, 0.0f, {150.0f, 50.0f}, true},   {1.0f, 0.0f, {250.0f, 50.0f}, false},
      {1.0f, 0.0f, {-1.0f, 50.0f}, false},   {2.0f, 0.0f, {350.0f, 150.0f}, true},
      {1.0f, 90.0f, {-50.0f, 150.0f}, true}, {1.0f, 90.0f, {150.0f, 50.0f}, false},
      {0.0f, 0.0f, {0.0f, 0.0f}, false},  // scaled to nothing: not even its pivot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.degrees));
    // Scale and rotation are both set in each pass, so no row depends on the one before it.
    r->transform().SetLocalScale(c.scale);
    r->transform().SetLocalRotation(c.degrees);
    EXPECT_EQ(r->ContainsWorldPoint(c.world), c.inside);
    // At scale 1 with no camera, a pixel is the world point plus half the screen, (540, 960).
    EXPECT_EQ(r->ContainsScreenPoint(c.world + Vector2{540.0f, 960.0f}), c.inside);
  }

  auto* loose = GameObject::Create("loose")->AddComponent<UIRect>();  // under no canvas
  EXPECT_TRUE(loose->ContainsWorldPoint({0.0f, 0.0f}));
  // Without a canvas there is no way from pixels to world units, so a screen point never hits,
  // although the same element accepts a world point.
  EXPECT_FALSE(loose->ContainsScreenPoint({0.0f, 0.0f}));
}

// ---------------------------------------------------------------- button

TEST_F(ButtonTest, ClickRunsHandlersInOrderOnlyWhenInteractable) {
  Canvas* canvas = MakeCanvas();
  GameObject* panel = MakeRect("panel", canvas->gameObject(), {500.0f, 500.0f})->gameObject();
  Button* button = MakeButton("b", panel, {100.0f, 100.0f});
  std::vector<int> calls;
  button->AddListener([&] { calls.push_back(1); });
  // Added on onClick directly, this handler joins the same list as the two added through the
  // button, so it runs between them. The returned number is what removes it later.
  int second = button->onClick.AddListener([&] { calls.push_back(2); });
  button->AddListener([&] { calls.push_back(3); });

  EXPECT_TRUE(button->Click());
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(button->RemoveListener(second));
  // The number is used up by the first removal, so a second one reports that nothing was removed.
  EXPECT_FALSE(button->RemoveListener(second));
  calls.clear();
  button->Click();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));

  // The group sits on the parent, so its effect on the button shows that the check goes up the
  // tree.
  auto* group = panel->AddComponent<FadeGroup>();
  // set(true) applies one obstacle and set(false) lifts it again, so each is tested alone and the
  // button must recover before the next.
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
    // Handlers 1 and 3 are left, since the second was removed above.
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
  // Declared ahead of the handlers because these capture them by reference and read them during a
  // click, when both numbers have been assigned.
  int once = 0, later = 0;
  once = button->AddListener([&] {
    calls.push_back("once");
    button->RemoveListener(once);
  });
  button->AddListener([&] {
    calls.push_back("remover");
    // A removal counts at once: "later" was due to run in this very click and no longer does.
    button->RemoveListener(later);
    // An added handler waits for the next click. The remover adds another one each time it runs,
    // so the list grows with every click.
    button->AddListener([&] { calls.push_back("added"); });
  });
  later = button->AddListener([&] { calls.push_back("later"); });

  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "remover"}));
  calls.clear();
  button->Click();
  // "once" removed itself during the first click, and the handler added then runs now; the one
  // added during this click does not.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));

  // A close button that destroys its own popup; the handlers after it still run.
  Button* doomed = MakeButton("close", canvas->gameObject(), {100.0f, 100.0f});
  // Keeps watch on the button without a raw pointer, so the test can ask afterwards whether it is
  // gone.
  Ref<Button> doomedRef = doomed;
  calls.clear();
  doomed->AddListener([&calls, doomed] {
    calls.push_back("close");
    DestroyImmediate(doomed->gameObject());
  });
  // Captures only the vector, because the button has been destroyed by the time this handler runs.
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

  // The toggle starts off, so this sets the value it already has and no event fires.
  toggle->SetIsOn(false);
  EXPECT_TRUE(changes.empty());
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{true}));
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());

  // Leaves out the event but not the graphics, which must switch to match the value.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());

  // A click flips the value and notifies, which makes this the second recorded change.
  EXPECT_TRUE(toggle->Click());
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, true}));
  toggle->interactable = false;
  // A refused click returns false and leaves the value, and with it the event count, as it was.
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
  auto* ignored = ok->gameObject()->AddComponent<FadeGroup>();
  outer->alpha = 0.5f;
  inner->alpha = 0.4f;
  ignored->alpha = 0.1f;
  // Disabled, so its 0.1 must not count; if it did, the alpha of the button would be 0.02 instead
  // of 0.2.
  ignored->SetEnabled(false);

  // The groups of the row and the popup multiply: 0.4 * 0.5 = 0.2. The row itself gets the same
  // result because its own group counts for it.
  EXPECT_NEAR(FadeGroup::EffectiveAlpha(ok->gameObject()), 0.2f, 1e-6f);
  EXPECT_NEAR(FadeGroup::EffectiveAlpha(row), 0.2f, 1e-6f);
  EXPECT_NEAR(FadeGroup::EffectiveAlpha(popup), 0.5f, 1e-6f);
  // Groups act downwards, so the canvas above them keeps full alpha.
  EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(canvas->gameObject()), 1.0f);
  inner->alpha = 1.5f;  // clamped
  // The 1.5 counts as 1, which leaves the popup's 0.5.
  EXPECT_NEAR(FadeGroup::EffectiveAlpha(ok->gameObject()), 0.5f, 1e-6f);

  // This toggle shares its object with the inner group; what blocks it below is the outer group on
  // the popup, just as for the button further down.
  auto* toggle = row->AddComponent<Toggle>();
  EXPECT_TRUE(ok->IsInteractable());
  outer->interactable = false;
  EXPECT_FALSE(ok->IsInteractable());
  EXPECT_FALSE(ok->Click());
  EXPECT_FALSE(toggle->Click());
  EXPECT_FALSE(toggle->isOn());
  outer->SetEnabled(false);  // a disabled group has no say
  EXPECT_TRUE(ok->IsInteractable());
  // The popup's group and the button's own are disabled, and the row's is clamped to 1, so nothing
  // dims the button.
  EXPECT_NEAR(FadeGroup::EffectiveAlpha(ok->gameObject()), 1.0f, 1e-6f);
}

// ---------------------------------------------------------------- input field

TEST_F(InputFieldTest, LimitCaretBackspaceAndEvents) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeRect("email", canvas->gameObject(), {600.0f, 100.0f})->gameObject();
  auto* label = GameObject::Create("text", &go->transform())->AddComponent<TextLabel>();
  auto* hint = GameObject::Create("hint", &go->transform())->AddComponent<TextLabel>();
  auto* field = go->AddComponent<InputField>();
  field->textComponent = label;
  field->placeholder = hint;
  // The limit counts code points, not bytes, as the accented text below shows.
  field->characterLimit = 5;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

  // Tried before Focus on purpose: the text must stay empty and no change may be recorded, as the
  // exact list further down confirms.
  field->InsertText("ignored");  // the keyboard only reaches a focused field
  EXPECT_EQ(field->text, "");
  ASSERT_TRUE(field->Focus());

  field->InsertText("h\xC3\xA9llo w\xC3\xB6rld");  // 5 code points fit, 6 bytes
  EXPECT_EQ(field->text, "h\xC3\xA9llo");
  EXPECT_EQ(field->length(), 5);
  EXPECT_EQ(field->caretPosition(), 5);
  EXPECT_EQ(label->text, "h\xC3\xA9llo");
  EXPECT_FALSE(hint->visible());
  field->InsertText("x");  // full: nothing changes, nothing fires
  EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo"}));

  // From 5 back to 2 puts the caret after the second code point, the one Backspace then deletes.
  field->MoveCaret(-3);
  field->Backspace();  // the two-byte é goes as one
  EXPECT_EQ(field->text, "hllo");
  EXPECT_EQ(field->caretPosition(), 1);
  // The caret stops at 0 instead of going negative. The two changes counted below are the first
  // insert and the first Backspace.
  field->MoveCaret(-10);
  field->Backspace();  // nothing before the caret
  EXPECT_EQ(changes.size(), 2u);
  field->InsertText("\xE2\x82\xAC");  // typed at the caret
  EXPECT_EQ(field->text, "\xE2\x82\xAChllo");
  // Three bytes, but one code point, so the caret moves by one. The text is now five long again,
  // exactly at the limit.
  EXPECT_EQ(field->caretPosition(), 1);

  field->SetTextWithoutNotify("");
  // The insert of the three-byte character was the third change; clearing the text this way adds
  // no fourth.
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(label->text, "");
  EXPECT_TRUE(hint->visible());
  // SetText obeys the limit too and cuts eight characters to five; unlike the call before, it
  // notifies.
  field->SetText("abcdefgh");
  EXPECT_EQ(changes.back(), "abcde");

  EXPECT_TRUE(ends.empty());
  field->Unfocus();
  field->Unfocus();
  EXPECT_EQ(ends, (std::vector<std::string>{"abcde"}));

  // Focusing another field ends editing here first.
  field->Focus();
  auto* other = MakeRect("other", canvas->gameObject(), {10.0f, 10.0f})
                    ->gameObject()
                    ->AddComponent<InputField>();
  ASSERT_TRUE(other->Focus());
  EXPECT_FALSE(field->isFocused());
  // The field lost focus to the other one while still holding "abcde", which counts as the end of
  // a second edit.
  EXPECT_EQ(ends.size(), 2u);
  other->interactable = false;
  other->Unfocus();
  EXPECT_FALSE(other->Focus());
}

TEST_F(InputFieldTest, ContentTypeFiltersWhatGoesIn) {
  Canvas* canvas = MakeCanvas();
  auto* field = MakeRect("f", canvas->gameObject(), {600.0f, 100.0f})
                    ->gameObject()
                    ->AddComponent<InputField>();
  using Type = InputField::ContentType;
  struct Case {
    Type type;
    const char* in;
    const char* out;
  };
  // Standard text drops line breaks and tabs. Numbers keep a minus only as the first character, so
  // "4-2" becomes "42". Addresses keep one @ and no two dots in a row, and the two-byte letter
  // goes as a whole, leaving no stray byte.
  const Case cases[] = {
      {Type::Standard, "two\nlines\t!", "twolines!"},
      {Type::IntegerNumber, "-12a-3", "-123"},
      {Type::IntegerNumber, "4-2", "42"},
      {Type::EmailAddress, "a b@c@d..e", "ab@cd.e"},
      {Type::EmailAddress, "j\xC3\xB6@x.io", "j@x.io"},
      {Type::EmailAddress, "x+y_z@m-n.org", "x+y_z@m-n.org"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    // The type is set before the text because the filter works on what is being put in.
    field->contentType = c.type;
    field->SetTextWithoutNotify("");
    field->SetText(c.in);
    EXPECT_EQ(field->text, c.out);
  }

  // Typing follows the same rules, at the caret: nothing goes in front of a sign.
  field->contentType = Type::IntegerNumber;
  field->SetText("-5");
  field->Focus();
  // The text is two characters long, so two steps back reach the start from any caret position.
  field->MoveCaret(-2);
  field->InsertText("7");
  EXPECT_EQ(field->text, "-5");
  field->MoveCaret(1);
  // Behind the sign the same digit is accepted, so it lands between the minus and the 5.
  field->InsertText("7");
  EXPECT_EQ(field->text, "-75");
}

// ---------------------------------------------------------------- pointer input

// Pixels of a canvas point at the 1080x1920 reference screen.
Vector2 Px(float x, float y) {
  // The canvas origin is the screen centre, so half of 1080 and half of 1920 are added: Px(100, 0)
  // is pixel (640, 960).
  return {540.0f + x, 960.0f + y};
}

TEST_F(UIInputTest, TapGoesToTheTopMostButtonAndMissesAreNotTaken) {
  // The popup canvas is made first but sorts above the HUD.
  Canvas* popup = MakeCanvas("popup", 5);
  // Made after the popup but with the lower order, so creation order alone would give the wrong
  // winner in the last tap.
  Canvas* hud = MakeCanvas("hud", 0);
  // This button covers x from -150 to 150 and the next one -50 to 250, so x = 50 hits both and x =
  // -100 only this one.
  Button* back = MakeButton("back", hud->gameObject(), {300.0f, 300.0f});
  Button* front = MakeButton("front", hud->gameObject(), {300.0f, 300.0f}, {100.0f, 0.0f});
  MakeRect("icon", front->gameObject(), {50.0f, 50.0f})->gameObject()->AddComponent<Image>();
  Button* low = MakeButton("low", hud->gameObject(), {300.0f, 300.0f}, {0.0f, 600.0f});
  Button* high = MakeButton("high", popup->gameObject(), {300.0f, 300.0f}, {0.0f, 600.0f});
  std::vector<std::string> clicks;
  for (Button* b : {back, front, low, high})
    Track(b, clicks);
  UIInput& input = UIInput::Get();

  // Press and release at the same point must agree on whether the UI took the tap.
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
  // Raycast gives null for an empty spot, in line with the refused press.
  EXPECT_EQ(input.Raycast(Px(-400.0f, -800.0f)), nullptr);

  // Pressed while held; sliding off before release cancels the click.
  EXPECT_TRUE(input.PointerDown(Px(100.0f, 0.0f)));
  EXPECT_TRUE(front->pressed);
  EXPECT_EQ(input.pressedWidget(), front);
  // The release still belongs to the UI because the press did, even though it ends over nothing.
  EXPECT_TRUE(input.PointerUp(Px(-400.0f, -800.0f)));
  EXPECT_FALSE(front->pressed);
  // A press that began off the UI is not the UI's, wherever it ends.
  EXPECT_FALSE(input.PointerDown(Px(-400.0f, -800.0f)));
  // Released right over a button, yet without a press of its own it neither counts as taken nor
  // clicks.
  EXPECT_FALSE(input.PointerUp(Px(100.0f, 0.0f)));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UIInputTest, WhatBlocksATapAndWhatLetsItThrough) {
  // The two results are separate: a tap can be taken without clicking anything, as with the button
  // that is not interactable or the overlay.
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
         // The group takes the front button out of hit testing, so the tap falls to the one behind
         // it instead of being swallowed.
         f->gameObject()->AddComponent<FadeGroup>()->blocksRaycasts = false;
       },
       "back", true},
      {"dim overlay on top",
       [this](Canvas* c, Button*, Button*) {
         // Zero size between the corner anchors fills the canvas, so this picture covers both
         // buttons and takes the tap without a click.
         MakeRect("dim", c->gameObject(), {0.0f, 0.0f}, {}, {{0.0f, 0.0f}, {1.0f, 1.0f}})
             ->gameObject()
             ->AddComponent<Image>();
       },
       "", true},
      {"decoration on top",
       [this](Canvas* c, Button*, Button*) {
         // Larger than the buttons and on top of them, but with raycastTarget off it does not
         // stand in the way.
         MakeRect("sparkle", c->gameObject(), {500.0f, 500.0f})
             ->gameObject()
             ->AddComponent<Image>()
             ->raycastTarget = false;
       },
       "front", true},
      {"both clipped by a mask",
       [](Canvas*, Button* b, Button*) {
         auto* maskGo = b->gameObject()->transform().Parent()->gameObject();
         // The mask goes on the window, which covers x from -350 to -250. The tap at x = 0 is
         // outside it, so neither button can be hit there.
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
    // The offset of 300 cancels the window's -300, which puts both buttons at the canvas centre,
    // right under the tap. The front one is on top as the later sibling.
    Button* back = MakeButton("back", window, {300.0f, 300.0f}, {300.0f, 0.0f});
    Button* front = MakeButton("front", window, {300.0f, 300.0f}, {300.0f, 0.0f});
    std::vector<std::string> clicks;
    Track(back, clicks);
    Track(front, clicks);
    // Runs after both buttons exist, so pictures that a case adds to the canvas come later in the
    // tree and lie over them.
    c.setup(canvas, back, front);

    UIInput& input = UIInput::Get();
    EXPECT_EQ(input.PointerDown(Px(0.0f, 0.0f)), c.taken);
    input.PointerUp(Px(0.0f, 0.0f));
    EXPECT_EQ(clicks, std::string(c.clicked).empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.clicked});
    // Destroyed at once, so the next case does not find this canvas under its tap.
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(UIInputTest, TapsFocusFieldsFlipTogglesAndATapElsewhereEndsEditing) {
  Canvas* canvas = MakeCanvas();
  // The field covers y from 250 to 350 and the toggle below it -350 to -250, so each tap can reach
  // only one of them.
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
  // Text goes in only because the tap gave the field focus; it is also what the end-edit event
  // must carry later.
  field->InsertText("42");
  // Tapping the field again keeps editing going.
  input.PointerDown(Px(10.0f, 300.0f));
  input.PointerUp(Px(10.0f, 300.0f));
  EXPECT_TRUE(field->isFocused());
  // A second tap on the focused field must not end the edit and start a new one.
  EXPECT_TRUE(ends.empty());

  input.PointerDown(Px(0.0f, -300.0f));
  // Editing ends on the press, before the release that flips the toggle, so handlers of the toggle
  // find the edit already finished.
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"42"}));
  input.PointerUp(Px(0.0f, -300.0f));
  EXPECT_TRUE(toggle->isOn());
}

}  // namespace
