/*
 * Checks the world-space box a sprite renderer reports and how a sprite gets its size from an SVG
 * file. The bounds tests build a Sprite in memory, place it through a transform and compare the
 * resulting box with values worked out by hand. The loading tests write a small picture into a
 * temporary folder and point the global resource root at it, so that root has to be put back after
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "support/HeadlessEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

Sprite MakeSprite(int w, int h, float ppu = 100.0f, Vector2 pivot = {0.5f, 0.5f}) {
  Sprite s;
  s.path = "test";
  s.width = w;
  s.height = h;
  s.pixelsPerUnit = ppu;
  s.pivot = pivot;
  return s;
}

// Gives the bounds tests their own suite name; the set-up comes entirely from EngineTest.
class SpriteRendererTest : public testsupport::EngineTest {};

struct BoundsCase {
  const char* name;
  Sprite sprite;
  Vector2 position;
  float rotation;
  Vector2 scale;
  bool flipX;
  Vector2 center;
  Vector2 size;
};

TEST_F(SpriteRendererTest, BoundsFollowPivotFlipScaleAndRotation) {
  // Unscaled size is pixels divided by pixels per unit: 200x100 at 50 gives 4x2. Scale applies
  // before rotation, so a 1x1 square scaled (3, 1) and turned 90 degrees is 1 wide and 3 high. At
  // 45 degrees the axis-aligned box around a unit square has sides cos 45 + sin 45 = 1.414. With
  // the pivot at a corner the center moves away from the position: a 2x1 box at (1, 1) is centered
  // on (2, 1.5), or on (0, 1.5) when flipped.
  const BoundsCase cases[] = {
      {"plain, centred", MakeSprite(200, 100), {0, 0}, 0, {1, 1}, false, {0, 0}, {2, 1}},
      {"pixels per unit", MakeSprite(200, 100, 50.0f), {1, 2}, 0, {1, 1}, false, {1, 2}, {4, 2}},
      {"scaled 2, quarter turn", MakeSprite(200, 100), {0, 0}, 90, {2, 2}, false, {0, 0}, {2, 4}},
      {"uneven scale before turn", MakeSprite(100, 100), {0, 0}, 90, {3, 1}, false, {0, 0}, {1, 3}},
      {"eighth turn grows the box",
       MakeSprite(100, 100),
       {0, 0},
       45,
       {1, 1},
       false,
       {0, 0},
       {1.41421356f, 1.41421356f}},
      {"pivot bottom-left",
       MakeSprite(200, 100, 100.0f, {0, 0}),
       {1, 1},
       0,
       {1, 1},
       false,
       {2, 1.5f},
       {2, 1}},
      {"flip mirrors about the pivot",
       MakeSprite(200, 100, 100.0f, {0, 0}),
       {1, 1},
       0,
       {1, 1},
       true,
       {0, 1.5f},
       {2, 1}},
      {"pivot bottom, half turn",
       MakeSprite(100, 200, 100.0f, {0.5f, 0}),
       {0, 0},
       180,
       {1, 1},
       false,
       {0, -1},
       {1, 2}},
      {"negative scale",
       MakeSprite(200, 100, 100.0f, {0, 0}),
       {0, 0},
       0,
       {-1, 1},
       false,
       {-1, 0.5f},
       {2, 1}},
  };
  for (const auto& c : cases) {
    auto* go = GameObject::Create(c.name);
    go->transform().SetPosition(c.position);
    go->transform().SetLocalRotation(c.rotation);
    go->transform().SetLocalScale(c.scale);
    auto* r = go->AddComponent<SpriteRenderer>(c.sprite);
    r->flipX = c.flipX;
    Bounds b = r->bounds();
    // A negative scale mirrors the center across the pivot, but the size must still come out
    // positive.
    ExpectNear(b.center, c.center, c.name);
    ExpectNear(b.size, c.size, c.name);
  }
}

TEST_F(SpriteRendererTest, BoundsUseTheWorldMatrixOfTheParents) {
  auto* parent = GameObject::Create("log holder");
  parent->transform().SetPosition({0, 3});
  parent->transform().SetLocalRotation(90);
  parent->transform().SetLocalScale(2.0f);
  auto* child = GameObject::Create("knife", &parent->transform());
  child->transform().SetLocalPosition({1, 0});
  auto* r = child->AddComponent<SpriteRenderer>(MakeSprite(50, 150));

  // Local (1, 0) scaled to (2, 0), turned to (0, 2), moved up by 3; the 0.5x1.5 box doubles and
  // lies on its side.
  Bounds b = r->bounds();
  ExpectNear(b.center, {0, 5}, "center");
  ExpectNear(b.size, {3, 1}, "size");
  // The corners are the center plus and minus half the size: 0 ± 1.5 across and 5 ± 0.5 up. The
  // points tested below lie just inside the top right corner and just above the top edge.
  ExpectNear(b.min(), {-1.5f, 4.5f}, "min");
  ExpectNear(b.max(), {1.5f, 5.5f}, "max");
  EXPECT_TRUE(b.Contains({1.4f, 5.4f}));
  EXPECT_FALSE(b.Contains({0, 5.6f}));

  // The first corner is the picture's bottom-left, at local (-0.25, -0.75).
  ExpectNear(r->worldCorners()[0], child->transform().TransformPoint({-0.25f, -0.75f}), "corner");
}

// Visibility has no state of its own: hiding clears the enabled flag, and setting that flag again
// through SetEnabled brings the sprite back.
TEST_F(SpriteRendererTest, VisibilityIsTheEnabledFlag) {
  auto* r = GameObject::Create("apple")->AddComponent<SpriteRenderer>();
  EXPECT_TRUE(r->visible());
  r->SetVisible(false);
  EXPECT_FALSE(r->enabled());
  EXPECT_FALSE(r->visible());
  r->SetEnabled(true);
  EXPECT_TRUE(r->visible());
}

class SpriteLoadTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    _oldRoot = Resources::Root();
    fs::create_directories(_root.path() / "Knives");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test loads it. One size is a bare number and the other has a px suffix, so both
    // spellings are read.
    std::ofstream(_root.path() / "Knives/knife1.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"240px\"></svg>";
    Resources::SetRoot(_root.path().string());
  }
  // Runs before _root is destroyed, so the global root no longer names the temporary folder by
  // then.
  void TearDown() override { Resources::SetRoot(_oldRoot); }

 private:
  std::string _oldRoot;
  testsupport::TempFolder _root;
};

TEST_F(SpriteLoadTest, ReadsThePixelSizeOfTheSvg) {
  LogCapture log;
  Sprite s = Sprite::Load("Knives/knife1", 120.0f);
  // The path stays as it was asked for, without the .svg extension.
  EXPECT_EQ(s.path, "Knives/knife1");
  EXPECT_EQ(s.width, 60);
  EXPECT_EQ(s.height, 240);
  EXPECT_FLOAT_EQ(s.pixelsPerUnit, 120.0f);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);

  // The game sizes a knife by its bounds height.
  auto* r = GameObject::Create("knife")->AddComponent<SpriteRenderer>(s);
  // 240 pixels at 120 per unit make 2 units.
  EXPECT_FLOAT_EQ(r->bounds().size.y, 2.0f);
}

TEST_F(SpriteLoadTest, AMissingPictureIsTheBuiltInShapeWithAWarning) {
  LogCapture log;
  Sprite s = Sprite::Load("Knives/none");
  EXPECT_EQ(s.path, kBuiltInPicture);
  EXPECT_EQ(s.width, kBuiltInPictureSide);
  EXPECT_EQ(s.height, kBuiltInPictureSide);
  // Exactly one warning is expected, and it has to name the picture that was asked for, not the
  // one put in its place.
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Knives/none"));
}

}  // namespace
