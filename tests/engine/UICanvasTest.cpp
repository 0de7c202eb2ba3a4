#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/UITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace engine::uitest;

namespace {

class CanvasTest : public UIFixture {};
class UIRectTest : public UIFixture {};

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
    ExpectNear(canvas->CanvasToScreen({0.0f, 0.0f}),
               {static_cast<float>(c.width) / 2.0f, static_cast<float>(c.height) / 2.0f});
    if (c.mode == Canvas::ScaleMode::Fit) {
      EXPECT_GE(canvas->canvasSize().x, 1080.0f - 1e-2f);
      EXPECT_GE(canvas->canvasSize().y, 1920.0f - 1e-2f);
    }
  }

  // A minimised window keeps the last good values rather than dividing by zero.
  SetScreen(0, 0);
  engine.Tick();
  ExpectNear(canvas->canvasSize(), {720.0f, 1920.0f});
}

TEST_F(CanvasTest, SitsInTheCameraViewAndConvertsBothWays) {
  auto* camGo = GameObject::Create("camera");
  camGo->SetTag("MainCamera");
  camGo->transform().SetPosition({3.0f, -2.0f});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 8.0f;
  Canvas* canvas = MakeCanvas();
  // A coin counter pinned to the top-right corner.
  UIRect* counter = MakeRect("counter", canvas->gameObject(), {200.0f, 100.0f}, {},
                             {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}});

  ExpectNear(canvas->transform().position(), {3.0f, -2.0f}, 1e-4f);
  EXPECT_NEAR(canvas->worldUnitsPerUnit(), 16.0f / 1920.0f, 1e-6f);
  for (Vector2 px : {Vector2{0.0f, 0.0f}, Vector2{1080.0f, 1920.0f}, Vector2{200.0f, 1500.0f}}) {
    ExpectNear(canvas->ScreenToWorld(px), cam->ScreenToWorldPoint(px), 1e-4f);
    ExpectNear(canvas->WorldToScreen(canvas->ScreenToWorld(px)), px);
  }
  Vector2 p{123.0f, -456.0f};
  ExpectNear(canvas->WorldToCanvas(canvas->CanvasToWorld(p)), p);
  ExpectNear(counter->WorldCorners()[2], cam->ScreenToWorldPoint({1080.0f, 1920.0f}), 1e-4f);

  // The camera moves and zooms; the canvas follows within the frame, without a new layout.
  camGo->transform().SetPosition({10.0f, 4.0f});
  cam->orthographicSize = 5.0f;
  SetScreen(1920, 1080);
  engine.Tick();
  ExpectNear(canvas->ScreenToWorld({960.0f, 540.0f}), {10.0f, 4.0f}, 1e-4f);
  ExpectNear(canvas->ScreenToWorld({960.0f, 1080.0f}), {10.0f, 9.0f}, 1e-4f);
  ExpectNear(counter->WorldCorners()[2], cam->ScreenToWorldPoint({1920.0f, 1080.0f}), 1e-4f);

  // A pinned view wins over the camera until the canvas follows it again.
  canvas->SetCameraView({0.0f, 0.0f}, 100.0f);
  engine.Tick();
  ExpectNear(canvas->ScreenToWorld({960.0f, 1080.0f}), {0.0f, 50.0f}, 1e-3f);
  canvas->FollowCamera();
  engine.Tick();
  ExpectNear(canvas->ScreenToWorld({960.0f, 1080.0f}), {10.0f, 9.0f}, 1e-4f);
}

// A canvas is a root while no object above it holds a canvas; moves in the tree, canvases added
// above it and destroyed ones change that at once.
TEST_F(CanvasTest, RootnessFollowsTheTreeAndTheCanvasesAboveIt) {
  Canvas* outer = MakeCanvas();
  auto* holder = GameObject::Create("holder");
  auto* inner = GameObject::Create("inner", &holder->transform())->AddComponent<Canvas>();
  EXPECT_TRUE(inner->IsRootCanvas());
  inner->transform().SetParent(&outer->transform());
  EXPECT_FALSE(inner->IsRootCanvas());
  inner->transform().SetParent(&holder->transform());
  EXPECT_TRUE(inner->IsRootCanvas());
  auto* added = holder->AddComponent<Canvas>();
  EXPECT_FALSE(inner->IsRootCanvas());
  Destroy(added);
  EXPECT_TRUE(inner->IsRootCanvas());
  engine.Tick();
  EXPECT_TRUE(inner->IsRootCanvas());
  EXPECT_TRUE(outer->IsRootCanvas());
}

// ---------------------------------------------------------------- layout

TEST_F(UIRectTest, TopBarAndCentredBoxKeepTheirPlaceOnEveryScreen) {
  Canvas* canvas = MakeCanvas();
  UIRect* bar = MakeRect("bar", canvas->gameObject(), {0.0f, 200.0f}, {},
                         {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}});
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
    float halfW = c.canvas.x / 2.0f, halfH = c.canvas.y / 2.0f;
    // The bar spans the top edge and hangs down from it.
    EXPECT_NEAR(bar->width(), c.canvas.x, 1e-2f);
    EXPECT_NEAR(bar->height(), 200.0f, 1e-4f);
    ExpectNear(bar->transform().localPosition(), {0.0f, halfH});
    // The close button sits 20 units in from the bar's right end, half way down it.
    ExpectNear(close->transform().localPosition(), {halfW - 20.0f, -100.0f});
    ExpectNear(close->WorldCorners()[2], canvas->CanvasToWorld({halfW - 20.0f, halfH - 40.0f}));
    // The box stays centred, offset by its anchored position, at its own size.
    ExpectNear(box->transform().localPosition(), {10.0f, -20.0f});
    EXPECT_FLOAT_EQ(box->width(), 400.0f);
    ExpectNear(box->WorldCorners()[0], canvas->CanvasToWorld({-190.0f, -170.0f}));
  }
}

TEST_F(UIRectTest, StretchedOverlayFollowsTheCanvasSize) {
  Canvas* canvas = MakeCanvas();
  const Anchors fill{{0.0f, 0.0f}, {1.0f, 1.0f}};
  UIRect* dim = MakeRect("dim", canvas->gameObject(), {0.0f, 0.0f}, {}, fill);
  UIRect* panel = MakeRect("panel", dim->gameObject(), {-40.0f, -100.0f}, {0.0f, -10.0f}, fill);

  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    SetScreen(w, h);
    engine.Tick();
    Vector2 size = canvas->canvasSize();
    ExpectNear(dim->rect().size(), size);
    ExpectNear(dim->WorldCorners()[0], canvas->CanvasToWorld(size * -0.5f));
    ExpectNear(dim->WorldCorners()[2], canvas->CanvasToWorld(size * 0.5f));
    ExpectNear(panel->rect().size(), size - Vector2{40.0f, 100.0f});
    ExpectNear(panel->transform().localPosition(), {0.0f, -10.0f});
  }

  // A size set through the anchors becomes that size on a stretched axis too.
  panel->SetSizeWithCurrentAnchors(true, 500.0f);
  EXPECT_NEAR(panel->width(), 500.0f, 1e-2f);
  EXPECT_NEAR(panel->sizeDelta.x, 500.0f - canvas->canvasSize().x, 1e-2f);
}

TEST_F(UIRectTest, MovedTransformsStayPutUntilTheNextLayout) {
  Canvas* canvas = MakeCanvas();
  UIRect* box = MakeRect("box", canvas->gameObject(), {400.0f, 300.0f}, {10.0f, -20.0f});
  auto moveAway = [&] { box->transform().SetLocalPosition({300.0f, 300.0f}); };  // as a tween does

  moveAway();
  engine.RunFrames(3);
  ExpectNear(box->transform().localPosition(), {300.0f, 300.0f});
  box->ForceLayout();
  ExpectNear(box->transform().localPosition(), {10.0f, -20.0f});

  moveAway();
  SetScreen(1920, 1080);
  engine.Tick();
  ExpectNear(box->transform().localPosition(), {10.0f, -20.0f});

  moveAway();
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
  box->transform().SetLocalPosition({300.0f, 300.0f});

  // The canvas moves and rescales with the view, but its size in canvas units stays.
  camGo->transform().SetPosition({7.0f, -3.0f});
  cam->orthographicSize = 12.0f;
  engine.Tick();
  canvas->SetCameraView({1.0f, 1.0f}, 50.0f);
  engine.Tick();
  canvas->FollowCamera();
  canvas->Refresh();
  engine.Tick();
  ExpectNear(canvas->transform().position(), {7.0f, -3.0f}, 1e-4f);
  ExpectNear(box->transform().localPosition(), {300.0f, 300.0f});

  // A new reference resolution is a new canvas size: the tree is laid out again.
  canvas->referenceResolution = {1080.0f, 2400.0f};
  engine.Tick();
  ExpectNear(canvas->canvasSize(), {1350.0f, 2400.0f});
  ExpectNear(box->transform().localPosition(), {10.0f, -20.0f});
}

TEST_F(UIRectTest, HitTestFollowsPivotScaleAndRotation) {
  Canvas* canvas = MakeCanvas();  // no camera: canvas units are world units, centred on 0
  UIRect* r = MakeRect("r", canvas->gameObject(), {200.0f, 100.0f}, {},
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}});
  struct Case {
    float scale, degrees;
    Vector2 world;
    bool inside;
  };
  const Case cases[] = {
      {1.0f, 0.0f, {150.0f, 50.0f}, true},   {1.0f, 0.0f, {250.0f, 50.0f}, false},
      {1.0f, 0.0f, {-1.0f, 50.0f}, false},   {2.0f, 0.0f, {350.0f, 150.0f}, true},
      {1.0f, 90.0f, {-50.0f, 150.0f}, true}, {1.0f, 90.0f, {150.0f, 50.0f}, false},
      {0.0f, 0.0f, {0.0f, 0.0f}, false},  // scaled to nothing: not even its pivot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.degrees));
    r->transform().SetLocalScale(c.scale);
    r->transform().SetLocalRotation(c.degrees);
    EXPECT_EQ(r->ContainsWorldPoint(c.world), c.inside);
    EXPECT_EQ(r->ContainsScreenPoint(c.world + Vector2{540.0f, 960.0f}), c.inside);
  }

  auto* loose = GameObject::Create("loose")->AddComponent<UIRect>();  // under no canvas
  EXPECT_TRUE(loose->ContainsWorldPoint({0.0f, 0.0f}));
  EXPECT_FALSE(loose->ContainsScreenPoint({0.0f, 0.0f}));
}

}  // namespace
