// Pictures drawn in nine slices: the borders a picture declares, where its nine parts go over a
// rectangle, how little of it the cache keeps, and that the parts draw the same picture as the
// whole raster stretched where the two should agree.
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlFixture.h"

using namespace engine;
using namespace sdltest;
using platform::sdl::CachedTexture;
using platform::sdl::NineSlices;
using platform::sdl::PictureCache;
using platform::sdl::PictureSlices;
using platform::sdl::Pixels;
using platform::sdl::SliceBorders;

namespace {

TEST(PictureSlicesTest, ReadsTheRootsFourBorders) {
  struct Case {
    const char* svg;
    std::optional<SliceBorders> want;
  };
  for (const Case& c : {
           Case{R"(<svg width="900" height="1200" data-slice="100 90 80 70"><rect/></svg>)",
                SliceBorders{100, 90, 80, 70}},
           Case{R"(<?xml version="1.0"?><svg data-slice=" 0 12.5  3 4 ">)",
                SliceBorders{0, 12.5f, 3, 4}},
           Case{R"(<svg width="4">)", std::nullopt},
           Case{R"(<svg data-slice="1 2 3">)", std::nullopt},
           Case{R"(<svg data-slice="1 2 3 4 5">)", std::nullopt},
           Case{R"(<svg data-slice="1 2 -3 4">)", std::nullopt},
           Case{R"(<svg data-slice="1 2 3px 4">)", std::nullopt},
           Case{R"(<svg data-slice="">)", std::nullopt},
           Case{R"(<svg data-slice="1 2 3 4)", std::nullopt},
           Case{R"(<svg><g data-slice="1 2 3 4"/></svg>)", std::nullopt},
           Case{"not a picture", std::nullopt},
       })
    EXPECT_EQ(PictureSlices(c.svg), c.want) << c.svg;
}

// A compact raster as the cache makes it: the picture `w` x `h` units at `texelsPerUnit`, its
// borders `border` texels each and kSliceMiddleTexels between them.
CachedTexture Compact(float w, float h, float texelsPerUnit, float border) {
  CachedTexture t;
  t.sliced = true;
  t.pictureWidth = w;
  t.pictureHeight = h;
  t.texelsPerUnit = texelsPerUnit;
  t.texels = {border, border, border, border};
  t.width = t.height = 2 * static_cast<int>(border) + platform::sdl::kSliceMiddleTexels;
  return t;
}

TEST(NineSlicesTest, CornersKeepOneScaleAndThePartsMeet) {
  struct Case {
    const char* name;
    CachedTexture tex;
    Rect r;
    float pxX, pxY;        // pixels per unit of the rectangle
    float pixelsPerTexel;  // of every corner
  };
  // The panel (900 x 1200, borders of 100) rasterised at 1664 px: 139 texels a border.
  const CachedTexture panel = Compact(900, 1200, 1664.0f / 1200.0f, 139);
  for (const Case& c : {
           // 1248 x 1664 px: the raster's own size, texel for pixel.
           Case{"its own size", panel, {-624, -832, 1248, 1664}, 1, 1, 1},
           // 1000 x 2000 px: the width sets the scale; the corners are 111 px.
           Case{"tall", panel, {0, 0, 500, 1000}, 2, 2, (1000.0f / 900) / (1664.0f / 1200)},
           // 1600 x 600 px on a canvas scaled unevenly: the height sets the scale.
           Case{"wide", panel, {10, 20, 800, 600}, 2, 1, 0.5f / (1664.0f / 1200)},
           // 100 x 100 px of a picture whose borders take 106 of them drawn texel for pixel:
           // the borders shrink to meet.
           Case{"under its borders",
                Compact(100, 100, 1.1f, 53),
                {0, 0, 100, 100},
                1,
                1,
                100.0f / 106},
       }) {
    SCOPED_TRACE(c.name);
    const auto g = NineSlices(c.tex, c.r, c.pxX, c.pxY);
    // The columns and rows cover the rectangle, in order, neither apart nor overlapping.
    EXPECT_FLOAT_EQ(g.x[0], c.r.x);
    EXPECT_FLOAT_EQ(g.x[3], c.r.x + c.r.width);
    EXPECT_FLOAT_EQ(g.y[0], c.r.y + c.r.height);
    EXPECT_FLOAT_EQ(g.y[3], c.r.y);
    for (int i = 0; i < 3; ++i) {
      EXPECT_LE(g.x[i], g.x[i + 1]) << i;
      EXPECT_GE(g.y[i], g.y[i + 1]) << i;
    }
    // Every corner is the same number of pixels a texel along both sides.
    const auto& t = c.tex.texels;
    const float sides[4] = {(g.x[1] - g.x[0]) * c.pxX / t.left, (g.x[3] - g.x[2]) * c.pxX / t.right,
                            (g.y[0] - g.y[1]) * c.pxY / t.top,
                            (g.y[2] - g.y[3]) * c.pxY / t.bottom};
    for (float side : sides)
      EXPECT_NEAR(side, c.pixelsPerTexel, 1e-4f);
    // The texture coordinates are the borders' texels.
    const float tw = static_cast<float>(c.tex.width), th = static_cast<float>(c.tex.height);
    EXPECT_FLOAT_EQ(g.u[1], t.left / tw);
    EXPECT_FLOAT_EQ(g.u[2], 1.0f - t.right / tw);
    EXPECT_FLOAT_EQ(g.v[1], t.top / th);
    EXPECT_FLOAT_EQ(g.v[2], 1.0f - t.bottom / th);
    EXPECT_EQ(g.u[0], 0.0f);
    EXPECT_EQ(g.v[3], 1.0f);
  }
}

class NineSlice : public SdlFixture {
 protected:
  // The game's panel as `name`, with its slices or (`whole`) without.
  void WritePanel(const std::string& name, bool whole) {
    std::ifstream in(oldRoot + "/Sprites/panel.svg");
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string svg = ss.str();
    const size_t at = svg.find(" data-slice=\"");
    ASSERT_NE(at, std::string::npos) << "the panel declares its slices";
    if (whole) svg.erase(at, svg.find('"', svg.find('"', at) + 1) + 1 - at);
    std::ofstream(assets / (name + ".svg")) << svg;
  }
};

// At a 1080x1920 window a 1664 px panel is kept in well under a megabyte, made ahead on the
// worker like any picture, and only a fill asks for its whole raster.
TEST_F(NineSlice, APanelIsKeptCompactAndMadeAhead) {
  Resources::SetRoot(oldRoot);
  OpenApp(1080, 1920);
  PictureCache& pictures = app->scene()->pictures();
  pictures.SetBackgroundRasters(true);
  pictures.Prewarm("Sprites/panel", 1248.0f, 1664.0f);
  pictures.FinishBackgroundRasters();
  EXPECT_EQ(pictures.rasterisedInBackground(), 1);
  const CachedTexture* t = pictures.Get("Sprites/panel", 1248.0f, 1664.0f);
  ASSERT_TRUE(t);
  EXPECT_EQ(pictures.rasterised(), 1) << "the compact raster made ahead is drawn";
  EXPECT_TRUE(t->sliced);
  EXPECT_EQ(t->texels, (SliceBorders{139, 139, 139, 139}));
  EXPECT_EQ(t->width, 2 * 139 + platform::sdl::kSliceMiddleTexels);
  EXPECT_EQ(t->height, t->width);
  EXPECT_LT(pictures.bytes(), 1 << 20);
  const CachedTexture* whole = pictures.Get("Sprites/panel", 1248.0f, 1664.0f, true);
  ASSERT_TRUE(whole);
  EXPECT_FALSE(whole->sliced);
  EXPECT_EQ(whole->height, 1664);
}

// Drawn in nine parts the panel is the same picture as its whole raster stretched, in its
// middle and along its edges away from the strokes (and at the picture's own shape, near its
// corners too): a part that takes the wrong texels shows the border's dark or the studs there.
TEST_F(NineSlice, ThePartsDrawThePictureTheWholeRasterDraws) {
  WritePanel("sliced", false);
  WritePanel("whole", true);
  OpenApp(540, 960);
  MakeCamera(8.0f);
  GameObject* hud = MakeCanvas("HUD", 0);
  Image* img = MakeImage("panel", hud, {}, {900.0f, 1200.0f}, Color::White());
  struct Case {
    Vector2 size;  // canvas units, half a pixel each
    float turn;    // degrees
    Color tint;
  };
  for (const Case& c : {Case{{900, 1200}, 0, Color::White()}, Case{{900, 600}, 0, Color::White()},
                        Case{{600, 1600}, 0, Color::FromBytes(255, 200, 120)},
                        Case{{900, 1200}, 30, Color::White()}}) {
    SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << " turned " << c.turn);
    img->gameObject()->GetComponent<UIRect>()->sizeDelta = c.size;
    img->gameObject()->GetComponent<UIRect>()->ForceLayout();
    img->transform().SetLocalRotation(c.turn);
    img->color = c.tint;
    img->picture = "sliced";
    Pixels sliced = Draw();
    img->picture = "whole";
    Pixels whole = Draw();
    // Points at fractions of the rectangle from its centre: the middle, and inside the edges
    // between the inner stroke and the middle (left, right, top, bottom).
    std::vector<Vector2> at;
    for (float fx : {-0.3f, 0.0f, 0.3f})
      for (float fy : {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f})
        at.push_back({fx, fy});
    const float ex = 63.0f / 900.0f - 0.5f, ey = 72.0f / 1200.0f - 0.5f;
    if (c.size.x / 900.0f == c.size.y / 1200.0f)
      for (Vector2 p :
           {Vector2{ex, 0.0f}, Vector2{-ex, 0.1f}, Vector2{0.2f, -ey}, Vector2{-0.1f, ey}})
        at.push_back(p);
    const float rad = c.turn * kDegToRad;
    for (Vector2 f : at) {
      const float x = f.x * c.size.x * 0.5f, y = f.y * c.size.y * 0.5f;  // pixels, y up
      const int sx = static_cast<int>(270.0f + x * std::cos(rad) - y * std::sin(rad));
      const int sy = static_cast<int>(480.0f - x * std::sin(rad) - y * std::cos(rad));
      const SDL_Color want = whole.At(sx, sy);
      EXPECT_TRUE(Near(sliced.At(sx, sy), Color::FromBytes(want.r, want.g, want.b), 5))
          << "at (" << sx << ", " << sy << ")";
      EXPECT_GT(want.r, 200) << "the panel's cream at (" << sx << ", " << sy << ")";
    }
  }
}

}  // namespace
