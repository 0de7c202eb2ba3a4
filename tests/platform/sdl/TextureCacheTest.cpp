// Pictures drawn much larger than usual: the texture caches stay under their byte budgets, a
// picture grown past the screen is scaled by the renderer rather than rasterised again, and SDL's
// software renderer is given triangles it can sample correctly.
#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/sdl/SdlFixture.h"

using namespace engine;
using namespace sdltest;
using platform::sdl::PictureBucket;
using platform::sdl::PictureCache;
using platform::sdl::PictureRasterMax;
using platform::sdl::Pixels;
using platform::sdl::TextCache;

namespace {

class TextureCache : public SdlFixture {
 protected:
  // The stage-clear ring as the game draws it (its own picture, tinted yellow) on a background
  // canvas in a w x h window; returns the holder whose scale grows it.
  GameObject* MakeRing(int w, int h) {
    Resources::SetRoot(oldRoot);  // the game's own ring
    OpenApp(w, h);
    MakeCamera(5.0f);
    GameObject* bg = MakeCanvas("Background", 0);
    GameObject* holder = MakeRect("roundScale", bg, {}, {400.0f, 400.0f});
    MakeImage("round", holder, {}, {400.0f, 400.0f}, kYellow)->picture = "Sprites/ring";
    return holder;
  }
  // Red on the left half, blue on the right.
  void WriteHalves(const std::string& name) {
    std::ofstream(assets / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
           "viewBox=\"0 0 100 100\"><rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
           "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#00ff00\"/></svg>";
  }
};

const Color kRed{1, 0, 0, 1};
const Color kGreenHalf{0, 1, 0, 1};

// SDL 2.26's software renderer multiplies a texel coordinate by a triangle's doubled area in 32
// bits; past 2^31 it samples the wrong texels or reads outside the texture. These sizes are past
// that with a texture of about their own size (side x side x 4 x side > 2^31 from ~820 px).
TEST_F(TextureCache, LargePicturesSampleTheRightTexels) {
  WriteHalves("halves");
  OpenApp(1080, 1920);
  MakeCamera(1.0f);                                            // 960 px a unit
  SpriteRenderer* sr = MakeSprite("halves", {0.0f, 0.0f}, 0);  // one unit square
  struct Case {
    float units;  // the sprite's side, in units
    float turn;   // degrees
  };
  for (Case c : {Case{0.9f, 0.0f}, Case{1.05f, 0.0f}, Case{1.05f, 30.0f}, Case{4.0f, 0.0f},
                 Case{12.0f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << c.units << " units turned " << c.turn);
    sr->transform().SetLocalScale({c.units, c.units});
    sr->transform().SetLocalRotation(c.turn);
    Pixels px = Draw();
    ASSERT_EQ(px.height, 1920);
    // Points either side of the line between the halves, in both triangles of the quad and
    // away from the seam between them; rotated with the sprite.
    float half = 480.0f * c.units;
    float reach = std::min(half * 0.8f, 800.0f);
    float rad = c.turn * kDegToRad;
    for (float along : {-0.8f, -0.4f, 0.4f, 0.8f}) {
      for (float side : {-12.0f, 12.0f}) {
        // Picture coordinates from the centre: x to the right, y up.
        float x = side, y = along * reach;
        float sx = 540.0f + x * std::cos(rad) - y * std::sin(rad);
        float sy = 960.0f - x * std::sin(rad) - y * std::cos(rad);
        EXPECT_TRUE(Near(px.At(static_cast<int>(sx), static_cast<int>(sy)),
                         side < 0.0f ? kRed : kGreenHalf, 8))
            << "at (" << sx << ", " << sy << ")";
      }
    }
  }
}

TEST(PictureBucketTest, RoundsUpToSizeClassesUnderTheCap) {
  struct Case {
    float needed;
    int cap;
    int want;
  };
  for (Case c : {Case{0.0f, 4096, 32}, Case{NAN, 4096, 32}, Case{10.0f, 4096, 32},
                 Case{100.0f, 4096, 128}, Case{384.3f, 4096, 384}, Case{384.6f, 4096, 416},
                 Case{1000.0f, 4096, 1024}, Case{1030.0f, 4096, 1152}, Case{2100.0f, 4096, 2304},
                 Case{9000.0f, 4096, 4096}, Case{9000.0f, 8192, 4096}, Case{950.0f, 960, 960},
                 Case{999.0f, 1000, 1000}, Case{3000.0f, 1920, 1920}, Case{8000.0f, 960, 960}})
    EXPECT_EQ(PictureBucket(c.needed, c.cap), c.want) << c.needed << " px under " << c.cap;
  // Never smaller than asked, at most a 32 px step too large up to 1024 px and an eighth above.
  for (float px = 33.0f; px < 4096.0f; px += 7.3f) {
    int b = PictureBucket(px);
    EXPECT_GE(static_cast<float>(b), px - 0.5f) << px;
    if (px <= 1024.0f)
      EXPECT_LT(static_cast<float>(b), px + 32.0f) << px;
    else
      EXPECT_LE(static_cast<float>(b), px * 1.125f) << px;
  }
}

TEST(PictureRasterMaxTest, ReadsTheRootsOwnLimit) {
  struct Case {
    const char* svg;
    int want;
  };
  constexpr int kNone = platform::sdl::kMaxPictureRaster;
  for (Case c :
       {Case{R"(<svg width="4" height="4" data-raster-max="256"><rect/></svg>)", 256},
        Case{R"(<?xml version="1.0"?><svg data-raster-max="32">)", 32},
        Case{R"(<svg data-raster-max="99999">)", kNone}, Case{R"(<svg width="4">)", kNone},
        Case{R"(<svg data-raster-max="31">)", kNone},
        Case{R"(<svg data-raster-max="12px">)", kNone}, Case{R"(<svg data-raster-max="">)", kNone},
        Case{R"(<svg data-raster-max="512)", kNone},
        Case{R"(<svg><g data-raster-max="64"/></svg>)", kNone}, Case{"", kNone},
        Case{"not a picture", kNone}})
    EXPECT_EQ(PictureRasterMax(c.svg), c.want) << c.svg;
}

// The stage-clear ring grows to 20 times its 400 units in a 1080x1920 window.
TEST_F(TextureCache, TheGrowingRingStaysUnderTheBudgetAndDrawsEveryFrame) {
  GameObject* holder = MakeRing(1080, 1920);
  PictureCache& pictures = app->scene()->pictures();
  constexpr int kFrames = 60;
  int64_t rastersAtCap = -1;
  for (int f = 0; f <= kFrames; ++f) {
    float scale = 1.0f + 19.0f * static_cast<float>(f) / kFrames;
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    holder->transform().SetLocalScale(scale);
    Pixels px = Draw();
    ASSERT_EQ(px.width, 1080);
    EXPECT_LE(pictures.bytes(), pictures.budget());
    // A soft glow, it asks for 256 px at most: its few size classes take under a megabyte.
    EXPECT_LE(pictures.bytes(), 1 << 20);
    EXPECT_EQ(pictures.rasterCap(), 1920);
    // The ring's middle is opaque: the tint shows.
    EXPECT_TRUE(Near(px.At(540, 960), kYellow, 6));
    float radius = 200.0f * scale;
    if (radius > 1600.0f) {
      // It covers the whole screen, still nearly opaque at the corners.
      SDL_Color corner = px.At(2, 2);
      EXPECT_GT(corner.r, 220) << "corner";
      EXPECT_LT(corner.b, 40) << "corner";
    } else if (radius < 500.0f) {
      EXPECT_TRUE(Near(px.At(2, 2), kCameraBlue)) << "the corner is outside the ring";
    }
    // Once drawn larger than the screen, it is the capped raster scaled.
    if (2.0f * radius > 1920.0f) {
      if (rastersAtCap < 0) rastersAtCap = pictures.rasterised();
      EXPECT_EQ(pictures.rasterised(), rastersAtCap);
    }
  }
  EXPECT_GE(rastersAtCap, 1);
}

// With background rasters on (the game's window), a picture that grows is drawn from the size it
// has while the worker makes the new one: after its first raster, no frame rasterises it.
TEST_F(TextureCache, AGrowingPictureIsRasterisedInTheBackground) {
  GameObject* holder = MakeRing(540, 960);
  PictureCache& pictures = app->scene()->pictures();
  pictures.SetBackgroundRasters(true);
  Draw();
  ASSERT_EQ(pictures.rasterised(), 1);
  for (int f = 1; f <= 30; ++f) {
    holder->transform().SetLocalScale(1.0f + 0.1f * static_cast<float>(f));
    Pixels px = Draw();
    EXPECT_TRUE(Near(px.At(270, 480), kYellow, 6)) << "frame " << f;
    EXPECT_EQ(pictures.rasterised() - pictures.rasterisedInBackground(), 1) << "frame " << f;
  }
  // Once the worker is done, the size drawn now is there: drawing it makes nothing new.
  pictures.FinishBackgroundRasters();
  Draw();
  pictures.FinishBackgroundRasters();
  int64_t made = pictures.rasterised();
  EXPECT_GE(pictures.rasterisedInBackground(), 1);
  Draw();
  EXPECT_EQ(pictures.rasterised(), made);
}

// A picture drawn at one size frame after frame gets a raster of that very size (copied pixel for
// pixel); one whose size keeps changing stays on its size classes, so it makes no raster a frame.
TEST_F(TextureCache, ASizeThatHoldsIsRasterisedAtThatVerySize) {
  OpenApp(540, 960);
  WriteSvg("held", 100, 50, "#ffff00");
  PictureCache& pictures = app->scene()->pictures();
  const int frames = static_cast<int>(PictureCache::kSteadyFrames) + 2;
  struct Case {
    const char* name;
    float growPerFrame;  // pixels
    int width, height;   // of the last raster drawn
  };
  for (Case c :
       {Case{"a size that holds", 0.0f, 150, 75}, Case{"a size that grows", 1.0f, 160, 80}}) {
    SCOPED_TRACE(c.name);
    pictures.Clear();
    const platform::sdl::CachedTexture* tex = nullptr;
    for (int f = 0; f < frames; ++f) {
      const float w = 150.0f + c.growPerFrame * static_cast<float>(f);
      tex = pictures.Get("held", w, w * 0.5f);
      ASSERT_TRUE(tex);
      if (f == 0) {
        EXPECT_EQ(tex->width, 160) << "its size class at first";
      }
      pictures.EndFrame();
    }
    EXPECT_EQ(tex->width, c.width);
    EXPECT_EQ(tex->height, c.height);
  }
}

// Without a thread the caller makes the queued rasters between frames, once a size has held for
// a few frames: a picture that grows costs no frame a raster after its first, and is made again
// once, at the size it stops at.
TEST_F(TextureCache, WithoutAThreadAGrowingPictureIsRasterisedOnceItStops) {
  OpenApp(540, 960);
  MakeCamera(5.0f);
  WriteSvg("grows", 100, 100, "#ffff00");
  GameObject* canvas = MakeCanvas("Panel", 0);
  GameObject* holder = MakeRect("holder", canvas, {}, {100.0f, 100.0f});
  MakeImage("grows", holder, {}, {100.0f, 100.0f}, Color::White())->picture = "grows";
  PictureCache& pictures = app->scene()->pictures();
  pictures.SetBackgroundRasters(true, PictureCache::Worker::Caller);
  Draw();
  ASSERT_EQ(pictures.rasterised(), 1);
  // A quarter larger every frame: a new size class each time.
  for (int f = 1; f <= 7; ++f) {
    holder->transform().SetLocalScale(std::pow(1.25f, static_cast<float>(f)));
    Pixels px = Draw();
    pictures.RasteriseQueued(1000.0);
    EXPECT_TRUE(Near(px.At(270, 480), kYellow, 6)) << "frame " << f;
    EXPECT_EQ(pictures.rasterised() - pictures.rasterisedInBackground(), 1) << "frame " << f;
  }
  EXPECT_EQ(pictures.rastersMade(), 1) << "nothing made while it grows";
  // Its size class, then (the raster not begun) its very size once that has held.
  for (uint64_t f = 0; f <= PictureCache::kSteadyFrames + PictureCache::kSettleFrames; ++f) {
    Draw();
    pictures.RasteriseQueued(1000.0);
  }
  EXPECT_EQ(pictures.rastersMade(), 2);
  EXPECT_EQ(pictures.rasterisedInBackground(), 1);
  const int64_t made = pictures.rasterised();
  Draw();
  EXPECT_EQ(pictures.rasterised(), made) << "the size it stopped at is held";
}

// The page's raster worker exists only in a browser's page; asked for it anywhere else, the cache
// makes its background rasters on the caller.
TEST_F(TextureCache, WithoutAPageThePagesWorkerIsTheCaller) {
  OpenApp(200, 200);
  PictureCache& pictures = app->scene()->pictures();
  pictures.SetBackgroundRasters(true, PictureCache::Worker::Page);
  EXPECT_EQ(pictures.backgroundWorker(), PictureCache::Worker::Caller);
  EXPECT_EQ(PictureCache::OfPage(1), nullptr);
}

// A hidden panel's picture is made ahead on the worker: when the panel shows, its frame
// rasterises nothing.
TEST_F(TextureCache, PrewarmMakesHiddenPicturesAhead) {
  Resources::SetRoot(oldRoot);
  OpenApp(540, 960);
  MakeCamera(5.0f);
  GameObject* canvas = MakeCanvas("Panel", 0);
  GameObject* panel = MakeRect("hidden", canvas, {}, {300.0f, 300.0f});
  Image* img = MakeImage("picture", panel, {}, {300.0f, 300.0f}, kYellow);
  img->picture = "Sprites/ring";
  panel->SetActive(false);
  PictureCache& pictures = app->scene()->pictures();
  app->scene()->Prewarm();  // off: nothing is made
  pictures.FinishBackgroundRasters();
  EXPECT_EQ(pictures.rasterised(), 0);
  pictures.SetBackgroundRasters(true);
  app->scene()->Prewarm();
  pictures.FinishBackgroundRasters();
  EXPECT_EQ(pictures.rasterisedInBackground(), 1);
  panel->SetActive(true);
  Pixels px = Draw();
  EXPECT_TRUE(Near(px.At(270, 480), kYellow, 6));
  EXPECT_EQ(pictures.rasterised(), 1) << "the frame that shows it rasterised it again";
}

// A scene's first frame comes right after its pictures were prewarmed: a picture the worker has
// not made yet is taken back and made once, not a second time beside the worker's.
TEST_F(TextureCache, AFirstFrameBeforeThePrewarmEndsMakesEachPictureOnce) {
  OpenApp(540, 960);
  MakeCamera(5.0f);
  GameObject* canvas = MakeCanvas("Panel", 0);
  WriteSvg("first", 100, 100, "#ffff00");
  WriteSvg("second", 100, 100, "#ff0000");
  MakeImage("first", canvas, {-200.0f, 0.0f}, {300.0f, 300.0f}, Color::White())->picture = "first";
  MakeImage("second", canvas, {200.0f, 0.0f}, {300.0f, 300.0f}, Color::White())->picture = "second";
  PictureCache& pictures = app->scene()->pictures();
  pictures.SetBackgroundRasters(true);
  app->scene()->Prewarm();
  Pixels px = Draw();
  EXPECT_TRUE(Near(px.At(170, 480), kYellow));
  EXPECT_TRUE(Near(px.At(370, 480), kRed));
  pictures.FinishBackgroundRasters();
  EXPECT_EQ(pictures.rastersMade(), 2);
  EXPECT_EQ(pictures.rasterised(), 2);
}

TEST_F(TextureCache, PicturesOverTheBudgetGoLeastRecentlyUsedFirst) {
  OpenApp(200, 200);
  // Drawn 96 px long, the squares are 96 x 96 rasters and "wide" a 192 x 96 one.
  constexpr int64_t kSquare = 96 * 96 * 4, kWide = 2 * kSquare;
  PictureCache cache(app->renderer(), 3 * kSquare);
  auto get = [&](const char* path) { return cache.Get(path, 96.0f, 96.0f); };
  ASSERT_TRUE(get("red"));
  cache.EndFrame();
  ASSERT_TRUE(get("white"));
  cache.EndFrame();
  WriteSvg("blue", 100, 100, "#0000ff");
  ASSERT_TRUE(get("blue"));
  cache.EndFrame();
  EXPECT_EQ(cache.bytes(), 3 * kSquare);
  ASSERT_TRUE(cache.Get("wide", 192.0f, 96.0f));  // red, the oldest, and white make room
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.bytes(), kSquare + kWide);
  EXPECT_EQ(cache.rasterised(), 4);
  ASSERT_TRUE(get("blue"));
  EXPECT_EQ(cache.rasterised(), 4) << "blue was kept";
  // Everything one frame draws stays while it draws, even past the budget.
  const platform::sdl::CachedTexture* red = get("red");
  const platform::sdl::CachedTexture* white = get("white");
  ASSERT_TRUE(red && white);
  EXPECT_EQ(cache.size(), 4u);
  EXPECT_EQ(cache.bytes(), 3 * kSquare + kWide);
  EXPECT_EQ(cache.rasterised(), 6);
  EXPECT_NE(red->texture, white->texture);
  cache.EndFrame();
  ASSERT_TRUE(get("red"));
  cache.EndFrame();
  EXPECT_LE(cache.bytes(), cache.budget()) << "trimmed once that frame is over";
  EXPECT_TRUE(get("red"));
  EXPECT_EQ(cache.rasterised(), 6);
}

TEST_F(TextureCache, ABrokenOrOversizedPictureIsDrawnAsTheBuiltInShape) {
  OpenApp(200, 200);
  std::ofstream(assets / "empty.svg") << "";
  std::ofstream(assets / "cut.svg") << "<svg width=";
  {
    // A 10 MB picture of many shapes.
    std::ofstream big(assets / "big.svg");
    big << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
    while (big.tellp() < 10 * 1024 * 1024)
      big << "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"#ff0000\"/>";
    big << "</svg>";
  }
  PictureCache cache(app->renderer(), 1 << 24);
  for (const char* path : {"empty", "cut", "big", "missing", engine::kBuiltInPicture}) {
    SCOPED_TRACE(path);
    LogCapture log;
    const platform::sdl::CachedTexture* tex = cache.Get(path, 96.0f, 96.0f);
    ASSERT_TRUE(tex) << "drawn as something, never as nothing";
    EXPECT_TRUE(cache.Get(path, 96.0f, 96.0f));
    const int lines = std::string(path) == engine::kBuiltInPicture ? 0 : 1;
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), lines) << "one line, not one a frame";
    if (lines) {
      EXPECT_TRUE(log.Lines()[0].text.ends_with("drawn as the built-in shape"));
    }
  }
  EXPECT_LE(cache.rasterised(), 5) << "the big picture was never rasterised";
}

TEST_F(TextureCache, APictureOverTheTimeBudgetIsDrawnAsTheBuiltInShapeFromThenOn) {
  OpenApp(200, 200);
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "made on the worker at load" : "made by the frame");
    PictureCache cache(app->renderer(), 1 << 24);
    cache.SetBackgroundRasters(background);
    cache.SetRasterBudget(0.0);  // every raster is over it
    LogCapture log;
    if (background) {
      cache.Prewarm("red", 96.0f, 96.0f);
      cache.FinishBackgroundRasters();
    }
    ASSERT_TRUE(cache.Get("red", 96.0f, 96.0f));
    ASSERT_TRUE(cache.Get("red", 48.0f, 48.0f));
    ASSERT_EQ(log.CountLevel(LogLevel::Warning), 1) << "one line for the picture";
    EXPECT_TRUE(log.Lines()[0].text.starts_with("Picture \"red\" took "));
    EXPECT_TRUE(log.Lines()[0].text.ends_with("drawn as the built-in shape"));
  }
}

TEST_F(TextureCache, TextOverTheBudgetIsFreed) {
  OpenApp(200, 200);
  platform::sdl::Fonts fonts;
  if (!fonts.available()) GTEST_SKIP() << "no font on this machine";
  TextCache cache(app->renderer(), fonts, 64 * 1024);
  for (int i = 0; i < 40; ++i) {
    const platform::sdl::CachedTexture* t =
        cache.Get("Score " + std::to_string(1000 + i), true, 40, TTF_WRAPPED_ALIGN_CENTER);
    ASSERT_TRUE(t);
    EXPECT_GT(t->width, 0);
    cache.EndFrame();
    EXPECT_LE(cache.bytes(), cache.budget()) << i;
  }
  EXPECT_EQ(cache.rasterised(), 40);
  EXPECT_LT(cache.size(), 40u);
  EXPECT_TRUE(cache.Get("Score 1039", true, 40, TTF_WRAPPED_ALIGN_CENTER));
  EXPECT_EQ(cache.rasterised(), 40) << "the newest is still there";
}

}  // namespace
