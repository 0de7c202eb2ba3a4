// Pictures drawn in nine slices: the borders a picture declares and where its nine parts go over
// a rectangle.

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlFixture.h"

using namespace engine;
using namespace sdltest;
using platform::sdl::CachedTexture;
using platform::sdl::NineSlices;
using platform::sdl::PictureSlices;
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

}  // namespace
