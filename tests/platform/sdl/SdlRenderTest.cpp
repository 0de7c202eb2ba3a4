// Pictures of small scenes drawn by the SDL backend into an offscreen window, checked pixel by
// pixel where the picture matters. Screen coordinates below are SDL's: from the top-left.
#include <algorithm>
#include <fstream>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "platform/sdl/SdlFixture.h"

using namespace engine;
using namespace sdltest;
using platform::sdl::LetterboxBarColor;
using platform::sdl::Pixels;

namespace {

class SdlRender : public SdlFixture {};

TEST_F(SdlRender, DrawsSpritesAndCanvasesInOneListSortedByOrder) {
  OpenApp(200, 400);
  MakeCamera(5.0f);  // 10 units over 400 px: 40 px a unit
  // Made in the "wrong" order on purpose: creation order must not decide.
  GameObject* hud = MakeCanvas("HUD", 50);
  SpriteRenderer* log = MakeSprite("red", {0.0f, 0.0f}, 5);  // 40 px square at (100, 200)
  GameObject* bg = MakeCanvas("Background", -100);
  MakeImage("fill", bg, {}, {}, kGreen, true);
  // Canvas scale 200/1080: this square covers x 100..150, y 175..225.
  MakeImage("cover", hud, {135.0f, 0.0f}, {270.0f, 270.0f}, kYellow);

  Pixels px = Draw();
  ASSERT_EQ(px.width, 200);
  ASSERT_EQ(px.height, 400);
  EXPECT_TRUE(Near(px.At(90, 200), Color{1, 0, 0, 1})) << "sprite over the background canvas";
  EXPECT_TRUE(Near(px.At(110, 200), kYellow)) << "HUD canvas over the sprite";
  EXPECT_TRUE(Near(px.At(140, 200), kYellow));
  EXPECT_TRUE(Near(px.At(10, 10), kGreen)) << "background canvas over the camera colour";
  EXPECT_TRUE(Near(px.At(90, 230), kGreen)) << "below the sprite";

  // Opacity: a fade group at 0 hides the HUD; half a sprite's alpha blends it with what is under.
  hud->AddComponent<FadeGroup>()->alpha = 0.0f;
  log->color.a = 0.5f;
  px = Draw();
  EXPECT_TRUE(Near(px.At(110, 200), Color::FromBytes(128, 64, 0))) << "half red over green";
  EXPECT_TRUE(Near(px.At(140, 200), kGreen)) << "a faded-out HUD draws nothing";

  log->SetVisible(false);
  px = Draw();
  EXPECT_TRUE(Near(px.At(90, 200), kGreen)) << "a hidden sprite draws nothing";
}

TEST_F(SdlRender, RotatedSpritesAndParticlesSitWhereTheWorldPutsThem) {
  OpenApp(200, 400);
  MakeCamera(5.0f);
  // 2 x 1 units, turned a quarter: 40 px wide and 80 px high around the centre.
  SpriteRenderer* wide = MakeSprite("wide", {0.0f, 0.0f}, 0);
  wide->transform().SetLocalRotation(90.0f);
  ParticleSettings s;
  s.burstCount = 1;
  s.speed = {0.0f, 0.0f};
  s.lifetime = {100.0f, 100.0f};
  s.startSize = {1.0f, 1.0f};
  s.startColor = s.endColor = kYellow;
  s.fadeOut = false;
  GameObject* fx = GameObject::Create("fx");
  fx->transform().SetPosition({0.0f, -3.0f});  // 120 px below the centre
  fx->AddComponent<ParticleSystem>(s);

  Pixels px = Draw();
  EXPECT_EQ(app->scene()->lastStats().clears, 1) << "the camera's colour shows: cleared";
  EXPECT_TRUE(Near(px.At(100, 165), Color{1, 0, 0, 1})) << "the turned sprite reaches up";
  EXPECT_TRUE(Near(px.At(135, 200), kCameraBlue)) << "and no longer sideways";
  EXPECT_TRUE(Near(px.At(100, 320), kYellow)) << "the particle";
  EXPECT_TRUE(Near(px.At(100, 345), kCameraBlue)) << "one unit big";
}

TEST_F(SdlRender, CameraKeepsItsHeightAndTheCanvasFitsAtAnyWindowSize) {
  OpenApp(540, 960);
  MakeCamera(8.0f);  // 16 units high: 60 px a unit at 960 px
  MakeSprite("red", {0.0f, 0.0f}, -1);
  GameObject* hud = MakeCanvas("HUD", 0);
  Color magenta = Color::FromBytes(255, 0, 255);
  MakeImage("box", hud, {300.0f, -400.0f}, {200.0f, 200.0f}, magenta);

  // 540 x 960: half a pixel a canvas unit; the box is 100 px around (420, 680).
  Pixels px = Draw();
  EXPECT_TRUE(Near(px.At(375, 635), magenta));
  EXPECT_TRUE(Near(px.At(465, 725), magenta));
  EXPECT_TRUE(Near(px.At(362, 680), kCameraBlue));
  EXPECT_TRUE(Near(px.At(420, 738), kCameraBlue));
  EXPECT_TRUE(Near(px.At(270, 453), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(px.At(270, 446), kCameraBlue)) << "the sprite is one unit (60 px) high";

  // Twice as wide: the game is boxed to 720 x 960 in the middle (x 180 to 900); the canvas keeps
  // its scale (the height decides) around the same centre; the world keeps its 16 units of
  // height.
  app->SetWindowSize(1080, 960);
  px = Draw();
  ASSERT_EQ(px.width, 1080);
  EXPECT_TRUE(Near(px.At(645, 635), magenta));
  EXPECT_TRUE(Near(px.At(735, 725), magenta));
  EXPECT_TRUE(Near(px.At(632, 680), kCameraBlue));
  EXPECT_TRUE(Near(px.At(420, 680), kCameraBlue)) << "not where it was";
  EXPECT_TRUE(Near(px.At(540, 453), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(px.At(540, 446), kCameraBlue));
  EXPECT_TRUE(Near(px.At(567, 480), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(px.At(574, 480), kCameraBlue)) << "and one unit (60 px) wide";
}

TEST_F(SdlRender, FillAmountsAndMasksCutImages) {
  OpenApp(540, 960);
  MakeCamera(8.0f);
  GameObject* hud = MakeCanvas("HUD", 0);
  // 200 px squares and boxes at half a pixel a canvas unit.
  Image* pie = MakeImage("pie", hud, {-250.0f, 500.0f}, {400.0f, 400.0f}, Color::White());
  pie->fillMethod = Image::FillMethod::Radial360;
  pie->fillAmount = 0.25f;
  Image* bar = MakeImage("bar", hud, {250.0f, 500.0f}, {400.0f, 200.0f}, Color::White());
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.5f;
  Image* mask = MakeImage("mask", hud, {0.0f, -400.0f}, {200.0f, 200.0f}, kYellow);
  mask->mask = true;
  MakeImage("inside", mask->gameObject(), {}, {600.0f, 100.0f}, kGreen);
  MakeImage("picture", hud, {250.0f, -100.0f}, {100.0f, 100.0f}, Color::White())->picture = "red";

  Pixels px = Draw();
  // The pie, centred at (145, 230): a quarter from 12 o'clock clockwise is the top-right one.
  EXPECT_TRUE(Near(px.At(195, 180), Color::White())) << "top right";
  EXPECT_TRUE(Near(px.At(95, 180), kCameraBlue)) << "top left";
  EXPECT_TRUE(Near(px.At(195, 280), kCameraBlue)) << "bottom right";
  EXPECT_TRUE(Near(px.At(95, 280), kCameraBlue)) << "bottom left";
  // The bar spans x 295..495; its left half is filled.
  EXPECT_TRUE(Near(px.At(320, 230), Color::White()));
  EXPECT_TRUE(Near(px.At(470, 230), kCameraBlue));
  // The mask spans x 220..320; its wider child is cut there.
  EXPECT_TRUE(Near(px.At(270, 680), kGreen));
  EXPECT_TRUE(Near(px.At(350, 680), kCameraBlue)) << "the child is clipped by the mask";
  EXPECT_TRUE(Near(px.At(270, 640), kYellow)) << "the mask's own picture shows";
  // A picture tinted white shows its own colours.
  EXPECT_TRUE(Near(px.At(395, 530), Color{1, 0, 0, 1}));
}

// The white pixels' box in a picture.
struct Box {
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1, count = 0;
};
Box WhiteBox(const Pixels& px) {
  Box b;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      SDL_Color c = px.At(x, y);
      if (c.r > 160 && c.g > 160 && c.b > 160) {
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
        ++b.count;
      }
    }
  return b;
}

TEST_F(SdlRender, TextLabelsDrawInTheirRectAsWideAsMeasured) {
  OpenApp(540, 960);
  MakeCamera(8.0f);
  GameObject* hud = MakeCanvas("HUD", 0);
  // The rectangle spans x 70..470, y 430..530 on screen.
  GameObject* rect = MakeRect("label", hud, {}, {800.0f, 200.0f});
  auto* label = rect->AddComponent<TextLabel>();
  label->text = "WWW";
  label->fontSize = 100.0f;
  label->color = Color::White();

  for (bool bold : {true, false}) {
    SCOPED_TRACE(bold ? "bold" : "plain");
    label->bold = bold;
    label->align = TextAlign::Center;
    Box b = WhiteBox(Draw());
    ASSERT_GT(b.count, 500) << "no text drawn: is a font installed?";
    EXPECT_GE(b.minX, 70);
    EXPECT_LE(b.maxX, 470);
    EXPECT_GE(b.minY, 430);
    EXPECT_LE(b.maxY, 530);
    EXPECT_NEAR((b.minX + b.maxX) / 2.0, 270.0, 4.0) << "centred";
    // Layout measures with the same font the picture is drawn with.
    float measured = TextMeasurer::Current().Width("WWW", 100.0f, bold) * 0.5f;
    EXPECT_NEAR(b.maxX - b.minX + 1, measured, measured * 0.12f);

    label->align = TextAlign::Right;
    b = WhiteBox(Draw());
    EXPECT_NEAR(b.maxX, 470, 8) << "right-aligned text ends at the rectangle's right edge";
  }
}

TEST_F(SdlRender, APressedButtonIsDarker) {
  OpenApp(540, 960);
  MakeCamera(8.0f);
  GameObject* hud = MakeCanvas("HUD", 0);
  Image* img = MakeImage("button", hud, {}, {200.0f, 200.0f}, Color::White());
  img->gameObject()->AddComponent<Button>();
  EXPECT_TRUE(Near(Draw().At(270, 480), Color::White()));
  ASSERT_TRUE(UIInput::Get().PointerDown({270.0f, 480.0f}));
  EXPECT_TRUE(Near(Draw().At(270, 480), Color::FromBytes(191, 191, 191)));
  UIInput::Get().PointerUp({270.0f, 480.0f});
  EXPECT_TRUE(Near(Draw().At(270, 480), Color::White()));
}

// Large plain-colour rectangles are filled as rectangles and turned ones as triangles: both
// blend alike and cover the same pixels at their edges.
TEST_F(SdlRender, PlainRectanglesBlendAndCoverAsTriangles) {
  OpenApp(540, 960);  // canvas scale 0.5
  MakeCamera(8.0f);
  GameObject* hud = MakeCanvas("HUD", 0);
  MakeImage("fill", hud, {}, {}, kGreen, /*stretch=*/true);
  // 200 x 200 canvas points: 100 px squares centred at (170, 480) and (370, 480).
  MakeImage("upright", hud, {-200.0f, 0.0f}, {200.0f, 200.0f}, Color{0, 0, 0, 0.5f});
  Image* turned = MakeImage("turned", hud, {200.0f, 0.0f}, {200.0f, 200.0f}, Color{0, 0, 0, 0.5f});
  turned->transform().SetLocalRotation(45.0f);
  Pixels px = Draw();
  const Color half = Color::FromBytes(0, 64, 0);  // kGreen is (0, 128, 0)
  EXPECT_TRUE(Near(px.At(170, 480), half)) << "half black over green, filled";
  EXPECT_TRUE(Near(px.At(370, 480), half)) << "the same, as triangles";
  EXPECT_TRUE(Near(px.At(10, 10), kGreen)) << "an opaque fill covers the screen";
  EXPECT_TRUE(Near(px.At(530, 950), kGreen));
  EXPECT_EQ(app->scene()->lastStats().clears, 0) << "so the frame is not cleared first";
  for (int x : {120, 219})
    EXPECT_TRUE(Near(px.At(x, 480), half)) << "inside at x " << x;
  for (int x : {119, 220})
    EXPECT_TRUE(Near(px.At(x, 480), kGreen)) << "outside at x " << x;
  for (int y : {430, 529})
    EXPECT_TRUE(Near(px.At(170, y), half)) << "inside at y " << y;
  for (int y : {429, 530})
    EXPECT_TRUE(Near(px.At(170, y), kGreen)) << "outside at y " << y;
}

// A picture of four coloured quarters, `max` the longest side it may be rasterised at.
void WriteQuarters(const std::filesystem::path& folder, const std::string& name, int max) {
  std::ofstream(folder / (name + ".svg"))
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
      << "viewBox=\"0 0 100 100\" data-raster-max=\"" << max << "\">"
      << "<rect width=\"50\" height=\"50\" fill=\"#ff0000\"/>"
      << "<rect x=\"50\" width=\"50\" height=\"50\" fill=\"#00ff00\"/>"
      << "<rect y=\"50\" width=\"50\" height=\"50\" fill=\"#ffffff\"/>"
      << "<rect x=\"50\" y=\"50\" width=\"50\" height=\"50\" fill=\"#ffff00\"/></svg>";
}

// The software renderer draws large turned pictures texel by texel itself and hands SDL upright
// bands: every quarter lands where the turn puts it, mirrored, tinted, cut by a fill or by the
// screen's edge.
TEST_F(SdlRender, TurnedPicturesShowEveryQuarterWhereTheTurnPutsIt) {
  WriteQuarters(assets, "quarters", 4096);
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1}, yellow{1, 1, 0, 1};
  struct Case {
    const char* name;
    Vector2 at;  // world units; 100 px a unit
    float degrees;
    bool flipX;
    Color tint;
    // The colours seen 50 px up or down and left or right of the picture's centre.
    Color topLeft, topRight, bottomLeft, bottomRight;
  };
  // A quarter turn counterclockwise brings the top right quarter to the top left.
  const Case cases[] = {
      {"turned a quarter", {0, 0}, 90.0f, false, Color::White(), green, yellow, red, white},
      {"turned and mirrored", {0, 0}, 90.0f, true, Color::White(), red, white, green, yellow},
      {"turned half way", {0, 0}, 180.0f, false, Color::White(), yellow, white, green, red},
      {"tinted half red, half alpha",
       {0, 0},
       90.0f,
       false,
       Color{1, 0.5f, 1, 0.5f},
       Color::FromBytes(0, 64, 128),
       Color::FromBytes(128, 64, 128),
       Color::FromBytes(128, 0, 128),
       Color::FromBytes(128, 64, 255)},
      // The picture's centre 20 px left of the screen: the left quarters are off the screen.
      {"half off the screen", {-2.2f, 0}, 90.0f, false, Color::White(), green, yellow, red, white},
  };
  OpenApp(400, 800);
  MakeCamera(4.0f);  // 8 units over 800 px: 100 px a unit; the picture is 100 px
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* sr = MakeSprite("quarters", c.at, 0);
    sr->transform().SetLocalScale({2.0f, 2.0f});  // 200 px: large enough for the band path
    sr->transform().SetLocalRotation(c.degrees);
    sr->flipX = c.flipX;
    sr->color = c.tint;
    Pixels px = Draw();
    const int cx = 200 + static_cast<int>(c.at.x * 100.0f), cy = 400;
    auto at = [&](int dx, int dy) { return px.At(cx + dx, cy + dy); };
    const bool leftShows = cx - 50 >= 0;
    if (leftShows) {
      EXPECT_TRUE(Near(at(-50, -50), c.topLeft));
      EXPECT_TRUE(Near(at(-50, 50), c.bottomLeft));
    }
    EXPECT_TRUE(Near(at(50, -50), c.topRight));
    EXPECT_TRUE(Near(at(50, 50), c.bottomRight));
    EXPECT_TRUE(Near(at(95, -50), c.topRight)) << "inside its right edge";
    EXPECT_TRUE(Near(at(105, -50), kCameraBlue)) << "past it";
    EXPECT_TRUE(Near(at(50, -105), kCameraBlue)) << "above it";
    sr->SetVisible(false);
  }
}

// A tinted picture drawn larger than its raster: tinted texels, then scaled, read as SDL's own
// colour modulation would.
TEST_F(SdlRender, TintedPicturesScaledUpKeepTheirTint) {
  WriteQuarters(assets, "small", 32);
  OpenApp(400, 800);
  MakeCamera(4.0f);
  SpriteRenderer* sr = MakeSprite("small", {0, 0}, 0);
  sr->transform().SetLocalScale({3.0f, 3.0f});  // 300 px from a 32 px raster
  sr->color = Color{0.5f, 1, 1, 0.5f};
  Pixels px = Draw();
  // Over the camera's blue (kCameraBlue): half of a tinted quarter and half of the blue.
  auto expect = [&](Color quarter) {
    return Color{(quarter.r * 0.5f + kCameraBlue.r) * 0.5f, (quarter.g + kCameraBlue.g) * 0.5f,
                 (quarter.b + kCameraBlue.b) * 0.5f, 1.0f};
  };
  EXPECT_TRUE(Near(px.At(125, 325), expect({1, 0, 0, 1}))) << "top left, red";
  EXPECT_TRUE(Near(px.At(275, 325), expect({0, 1, 0, 1}))) << "top right, green";
  EXPECT_TRUE(Near(px.At(125, 475), expect({1, 1, 1, 1}))) << "bottom left, white";
  EXPECT_TRUE(Near(px.At(275, 475), expect({1, 1, 0, 1}))) << "bottom right, yellow";
  EXPECT_TRUE(Near(px.At(200, 200), kCameraBlue)) << "nothing above it";
}

// A picture scaled up whose middle rows are all one colour (or clear) is drawn as a fill there
// and stretched above and below: the pixels are those of one stretch of the whole. The reference
// is the same picture with the texel at the left end of every row changed, which leaves no row
// of one colour, so that it is stretched whole.
TEST_F(SdlRender, FlatRowsOfAPictureScaledUpDrawAsOneStretch) {
  // 32 x 32 texels: 8 rows of red, 16 of `middle`, 8 of blue; a green texel starts every row of
  // the reference.
  auto write = [&](const std::string& name, const std::string& middle, bool reference) {
    std::ofstream(assets / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
           "viewBox=\"0 0 32 32\" data-raster-max=\"32\"><rect width=\"32\" height=\"8\" "
           "fill=\"#ff0000\"/>"
        << middle << "<rect y=\"24\" width=\"32\" height=\"8\" fill=\"#0000ff\"/>"
        << (reference ? "<rect width=\"1\" height=\"32\" fill=\"#00ff00\"/>" : "") << "</svg>";
  };
  const std::string white = "<rect y=\"8\" width=\"32\" height=\"16\" fill=\"#ffffff\"/>";
  struct Case {
    const char* name;
    std::string middle;
    Color tint;
    int parts;  // what the one copy becomes: two copies, and a fill unless the rows are clear
  };
  const Case cases[] = {
      {"white, tinted and half seen", white, Color{0.5f, 1, 1, 0.5f}, 3},
      {"white, opaque", white, Color::White(), 3},
      {"clear", "", Color{1, 1, 0.5f, 0.75f}, 2},
  };
  OpenApp(540, 960);
  MakeCamera(5.0f);
  GameObject* bg = MakeCanvas("Background", 0);
  MakeImage("backdrop", bg, {}, {}, kGreen, true);
  // 640 canvas units at half a pixel a unit: 320 px, 10 px a texel, from (110, 320).
  Image* img = MakeImage("picture", bg, {}, {640.0f, 640.0f}, Color::White());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string n = std::to_string(&c - cases);
    write("flat" + n, c.middle, false);
    write("ref" + n, c.middle, true);
    img->color = c.tint;
    img->picture = "ref" + n;
    Pixels want = Draw();
    const int refBatches = app->scene()->lastStats().batches;
    img->picture = "flat" + n;
    Pixels got = Draw();
    EXPECT_EQ(app->scene()->lastStats().batches, refBatches - 1 + c.parts);
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 300; y < 660; ++y)
      for (int x = 140; x < 450; ++x) {  // clear of the reference's green texels
        SDL_Color a = got.At(x, y), b = want.At(x, y);
        int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (d > worst) {
          worst = d;
          worstX = x;
          worstY = y;
        }
      }
    EXPECT_LE(worst, 2) << "at (" << worstX << ", " << worstY << ")";
  }
  // Drawn translucent over the backdrop, the middle is its blend (the fill is not opaque).
  img->color = Color{0.5f, 1, 1, 0.5f};
  img->picture = "flat0";
  Pixels px = Draw();
  EXPECT_TRUE(Near(px.At(270, 480), Color{0.25f, (1 + kGreen.g) * 0.5f, 0.5f, 1}));
}

TEST_F(SdlRender, AWideWindowShowsTheGameInACentredPortraitBox) {
  OpenApp(1280, 720);
  MakeCamera(8.0f);  // 16 units high: 45 px a unit at 720 px
  GameObject* hud = MakeCanvas("HUD", 0);
  MakeImage("cover", hud, {}, {}, kGreen, /*stretch=*/true);
  MakeSprite("red", {0.0f, 0.0f}, 1);
  MakeSprite("red", {-6.2f, 0.0f}, 1);  // 0.7 units off the left edge (6 units from the centre)

  // 3:4 of the height, centred: x from 370 to 910.
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 720);
  Pixels px = Draw();
  ASSERT_EQ(px.width, 1280) << "the picture is the whole window";
  ASSERT_EQ(px.height, 720);
  Color bar = LetterboxBarColor(kCameraBlue);
  ASSERT_FALSE(Near(SDL_Color{0, 0, 255, 255}, bar)) << "the bars must look unlike the game";
  EXPECT_TRUE(Near(px.At(640, 360), Color{1, 0, 0, 1})) << "the world's centre";
  EXPECT_TRUE(Near(px.At(620, 360), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(px.At(660, 360), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(px.At(666, 360), kGreen)) << "one unit (45 px) wide";
  EXPECT_TRUE(Near(px.At(372, 100), kGreen)) << "a full-screen image covers the box";
  EXPECT_TRUE(Near(px.At(907, 700), kGreen));
  EXPECT_TRUE(Near(px.At(375, 360), Color{1, 0, 0, 1})) << "the sprite off the edge shows its rest";
  for (int x : {5, 200, 360, 367, 913, 1275})
    EXPECT_TRUE(Near(px.At(x, 360), bar)) << "bar at x " << x << ": nothing drawn over it";

  // Taller than 3:4: the whole window, as before.
  app->SetWindowSize(540, 960);
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  px = Draw();
  EXPECT_TRUE(Near(px.At(1, 480), kGreen));
  EXPECT_TRUE(Near(px.At(538, 5), kGreen));
  EXPECT_TRUE(Near(px.At(270, 480), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(px.At(270 + 62, 480), kGreen)) << "60 px a unit";
}

// A text field's text longer than its box: shown from its start while the field is not edited,
// slid so that its end (where the caret is) shows while it is; the box's mask cuts the rest.
TEST_F(SdlRender, ALongFieldTextStaysInItsBoxAndShowsTheCaretsEnd) {
  OpenApp(540, 960);
  MakeCamera(8.0f);
  GameObject* hud = MakeCanvas("HUD", 0);
  // The box spans x 170..370 on screen (400 by 100 canvas units at half a pixel a unit).
  Image* box = MakeImage("field", hud, {}, {400.0f, 100.0f}, Color{0.1f, 0.1f, 0.1f, 1.0f});
  box->mask = true;
  GameObject* textRect = MakeRect("text", box->gameObject(), {}, {}, true);
  auto* label = textRect->AddComponent<TextLabel>();
  label->fontSize = 60.0f;
  label->color = Color::White();
  label->align = TextAlign::Left;
  label->bold = false;
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->textComponent = label;
  field->SetText("a.very.long.player.name.for.testing@example.com");

  Box idle = WhiteBox(Draw());
  ASSERT_GT(idle.count, 200) << "no text drawn: is a font installed?";
  EXPECT_LE(idle.minX, 176) << "not edited: the text starts at the box's left edge";
  EXPECT_LE(idle.maxX, 370) << "and is cut at its right edge";
  EXPECT_GE(idle.maxX, 360);

  ASSERT_TRUE(field->Focus());
  Box editing = WhiteBox(Draw());
  EXPECT_GE(editing.minX, 170) << "cut at the box's left edge";
  EXPECT_LE(editing.maxX, 370);
  EXPECT_GE(editing.maxX, 360) << "the end of the text, where the caret is, shows";
  EXPECT_NE(editing.count, idle.count) << "the text slid";
}

// The continue offer's ring drains from full in steps of a hundredth, each step a float
// subtraction as the countdown makes it: every step draws a pie no larger than the one before,
// and none is lost (a cut that lands on a corner of the box made an empty frame).
TEST_F(SdlRender, ARadialFillDrawsEveryStepOfACountdown) {
  OpenApp(540, 960);
  MakeCamera(8.0f);
  GameObject* hud = MakeCanvas("HUD", 0);
  for (const char* picture : {"", "red"}) {
    SCOPED_TRACE(*picture ? "a picture" : "a plain colour");
    Image* pie = MakeImage("pie", hud, {}, {400.0f, 400.0f}, Color::White());
    pie->picture = picture;
    pie->fillMethod = Image::FillMethod::Radial360;
    auto covered = [](const Pixels& px) {
      int n = 0;
      for (int y = 380; y < 580; ++y)
        for (int x = 170; x < 370; ++x)
          if (!Near(px.At(x, y), kCameraBlue)) ++n;
      return n;
    };
    int last = 200 * 200 + 1;
    float t = 1.0f;
    do {
      pie->fillAmount = t;
      int n = covered(Draw());
      EXPECT_GT(n, static_cast<int>(t * 200 * 200 * 0.9f) - 400) << "fill " << t;
      EXPECT_LE(n, last + 200) << "fill " << t;
      last = n;
      t -= 0.01f;
    } while (t > 0.0f);
    DestroyImmediate(pie->gameObject());
  }
}

}  // namespace
