// The screen audit (ScreenAudit.h) on small scenes that each hold one fault a player would meet
// (or none): what it finds, and the contrast ratio it measures with.
#include "platform/sdl/ScreenAudit.h"

#include <functional>
#include <string>

#include "engine/ui/UI.h"
#include "platform/sdl/SdlFixture.h"

using namespace engine;
using namespace sdltest;
using screenaudit::Finding;
using screenaudit::ScreenAudit;

namespace {

// Relative luminance is about 0.84 for the cream and 0.026 for the ink. Ink on cream is therefore
// (0.84 + 0.05) / (0.026 + 0.05), near 11.8:1, and passes at any font size, while white on cream
// reaches just 1.05 / 0.89, near 1.2:1.
constexpr Color kCream = Color::FromBytes(246, 236, 214);
constexpr Color kInk = Color::FromBytes(40, 44, 62);

TextLabel* AddLabel(GameObject* go, const std::string& text, float size, Color color) {
  auto* t = go->AddComponent<TextLabel>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  return t;
}

// What a case builds on a 540 x 960 window (canvas 1080 x 1920): a cream panel on the HUD, and
// what `finds` should say of it (empty: nothing). `keepClear` marks the middle of the screen
// (window pixels 220..320 by 430..530) as a part of the game to leave clear.
class AuditOnASmallScene;
// The forward declaration above breaks a circle: `build` takes the fixture, and the fixture is
// parameterized by this struct. `finds` is matched as a piece of the joined findings, so it may be
// part of a line.
struct AuditCase {
  const char* name;
  std::function<void(AuditOnASmallScene&, GameObject* hud, GameObject* panel)> build;
  std::string finds;
  bool keepClear = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const AuditCase& c, std::ostream* out) {
  *out << c.name;
}

// The using-declarations make these two helpers public, because the free functions and lambdas
// that build the cases call them from outside the class.
class AuditOnASmallScene : public SdlFixture, public ::testing::WithParamInterface<AuditCase> {
 public:
  using SdlFixture::MakeImage;
  using SdlFixture::MakeRect;
};

TEST_P(AuditOnASmallScene, FindsWhatIsWrong) {
  const AuditCase& c = GetParam();
  OpenApp(540, 960);
  MakeCamera(8.0f);
  GameObject* hud = MakeCanvas("HUD", 0);
  GameObject* panel =
      MakeImage("Panel", hud, {0.0f, 200.0f}, {900.0f, 700.0f}, kCream)->gameObject();
  c.build(*this, hud, panel);
  // Made after OpenApp, since the audit needs an open app, and local to the test body, so it is
  // gone before the fixture tears down.
  ScreenAudit audit(*app);
  screenaudit::Options options;
  if (c.keepClear) options.keepClear = {{"the knife in hand", {220, 430, 100, 100}}};
  std::vector<Finding> found = audit.Check("case", options);
  std::string lines;
  for (const Finding& f : found)
    lines += f.Line() + "\n";
  // The two kinds of case differ in strictness. An empty `finds` allows no finding at all;
  // otherwise the expected text must appear somewhere, and further findings beside it do not fail
  // the case.
  if (c.finds.empty()) {
    EXPECT_TRUE(found.empty()) << lines;
  } else {
    EXPECT_NE(lines.find(c.finds), std::string::npos) << "want \"" << c.finds << "\", got\n"
                                                      << lines;
  }
}

GameObject* Label(AuditOnASmallScene& f, GameObject* parent, const std::string& name, Vector2 pos,
                  Vector2 size, const std::string& text, Color color, float fontSize = 60.0f) {
  GameObject* go = f.MakeRect(name, parent, pos, size);
  AddLabel(go, text, fontSize, color);
  return go;
}

// An empty caption adds no Text child, which leaves a bare button. The 360 x 110 caption rectangle
// lies inside the 400 x 140 button, so the pair does not count as an overlap. White on this green
// is about 8.3:1.
GameObject* ButtonAt(AuditOnASmallScene& f, GameObject* parent, const std::string& name,
                     Vector2 pos, const std::string& caption) {
  GameObject* go =
      f.MakeImage(name, parent, pos, {400.0f, 140.0f}, Color::FromBytes(20, 90, 40))->gameObject();
  go->AddComponent<Button>();
  if (!caption.empty())
    AddLabel(f.MakeRect("Text", go, {}, {360.0f, 110.0f}), caption, 56.0f, Color::White());
  return go;
}

// A strip at the bottom of the screen named as the ad banner, 150 reference pixels high.
void Banner(AuditOnASmallScene& f, GameObject* hud) {
  // The audit knows the banner by this name, which must equal Options::bannerName. The zero width
  // is added to the stretch between the anchors, giving the full 1080; with the bottom pivot the
  // strip grows upward from the screen's edge.
  GameObject* go = f.MakeRect("Sponsored banner", hud, {}, {0.0f, 150.0f});
  auto* r = go->GetComponent<UIRect>();
  r->anchorMin = {0.0f, 0.0f};
  r->anchorMax = {1.0f, 0.0f};
  r->pivot = {0.5f, 0.0f};
  r->ForceLayout();
  go->AddComponent<Image>()->color = kCream;
}

const AuditCase kCases[] = {
    {"ReadableLabelsAndAButton",
     [](AuditOnASmallScene& f, GameObject* hud, GameObject* panel) {
       Label(f, panel, "Title", {0.0f, 200.0f}, {700.0f, 110.0f}, "SETTINGS", kInk, 88.0f);
       Label(f, panel, "Small", {0.0f, 60.0f}, {700.0f, 60.0f}, "tap to start", kInk, 36.0f);
       ButtonAt(f, panel, "Close", {0.0f, -150.0f}, "CLOSE");
       Banner(f, hud);
     },
     ""},
    {"AWhiteLabelOnTheCreamPanel",
     [](AuditOnASmallScene& f, GameObject*, GameObject* panel) {
       // A font size of 88 is in the large class (48 and up), so the ratio needed is 3.0, not 4.5.
       Label(f, panel, "Title", {0.0f, 200.0f}, {700.0f, 110.0f}, "SETTINGS", Color::White(),
             88.0f);
     },
     "case: Panel/Title: contrast 1.2:1 against what is behind it, needs 3.0:1"},
    {"SmallGreyTextNeedsTheHigherRatio",
     [](AuditOnASmallScene& f, GameObject*, GameObject* panel) {
       // 3.5:1 is enough for large text, not for 36 pixels.
       Label(f, panel, "Hint", {0.0f, 0.0f}, {700.0f, 60.0f}, "tap to start",
             Color::FromBytes(128, 124, 118), 36.0f);
     },
     "case: Panel/Hint: contrast 3.5:1 against what is behind it, needs 4.5:1"},
    {"ALabelOverAnother",
     [](AuditOnASmallScene& f, GameObject*, GameObject* panel) {
       Label(f, panel, "Title", {0.0f, 200.0f}, {700.0f, 110.0f}, "SETTINGS", kInk, 88.0f);
       // Best spans 110 to 190 in height and Title 145 to 255, so they share 45 reference pixels.
       // Neither lies inside the other.
       Label(f, panel, "Best", {0.0f, 150.0f}, {500.0f, 80.0f}, "BEST 0", kInk);
     },
     "case: Panel/Best: overlaps Panel/Title"},
    {"AButtonUnderTheBanner",
     [](AuditOnASmallScene& f, GameObject* hud, GameObject*) {
       // The button spans -920 to -780 and the banner -960 to -810, so they overlap. At half scale
       // the banner is 75 pixels high and starts at 960 - 75 = 885.
       ButtonAt(f, hud, "Shop", {0.0f, -850.0f}, "SHOP");
       Banner(f, hud);
     },
     "case: HUD/Shop: lies under the ad banner (0, 885) 540x75 px"},
    {"AButtonOffTheWindow",
     [](AuditOnASmallScene& f, GameObject* hud, GameObject*) {
       // The button runs from -700 to -300, and the canvas ends at -540 on the left, so 160
       // reference pixels (80 in the window) stick out.
       ButtonAt(f, hud, "Shop", {-500.0f, -600.0f}, "SHOP");
     },
     "case: HUD/Shop: reaches outside the window"},
    {"ATextTooWideForItsRect",
     [](AuditOnASmallScene& f, GameObject*, GameObject* panel) {
       // The expected text leaves out the measured size, which depends on the font.
       Label(f, panel, "Title", {0.0f, 200.0f}, {300.0f, 110.0f}, "BOSS DEFEATED!", kInk, 96.0f);
     },
     "at font size 96, its rect 300x110"},
    {"AnIconIsAsGoodAsALabel",
     [](AuditOnASmallScene& f, GameObject*, GameObject* panel) {
       GameObject* b = ButtonAt(f, panel, "Home", {0.0f, -150.0f}, "");
       // This picture is not in Options::buttonFaces, so it counts as an icon.
       f.MakeImage("Icon", b, {}, {100.0f, 100.0f}, Color::White())->picture = "white";
     },
     ""},
    {"AButtonWithNothingOnIt",
     [](AuditOnASmallScene& f, GameObject*, GameObject* panel) {
       ButtonAt(f, panel, "Close", {0.0f, -150.0f}, "");
     },
     "case: Panel/Close: shows neither a label nor an icon"},
    {"ATextInTheColourOfItsBackdrop",
     [](AuditOnASmallScene& f, GameObject*, GameObject* panel) {
       // The glyph pixels are found from the marker colour, so text that cannot be seen is still
       // measured, and equal luminances give 1.0:1.
       Label(f, panel, "Title", {0.0f, 200.0f}, {700.0f, 110.0f}, "SETTINGS", kCream, 88.0f);
     },
     "case: Panel/Title: contrast 1.0:1"},
    {"ALabelOverTheGame",
     [](AuditOnASmallScene& f, GameObject* hud, GameObject*) {
       // The label covers window pixels 55 to 485 across and about 457 to 503 down, which crosses
       // the marked box.
       Label(f, hud, "Message", {0.0f, 0.0f}, {860.0f, 90.0f}, "Press again", Color::White(),
             48.0f);
     },
     "case: HUD/Message: covers the knife in hand", true},
    {"WhatLiesUnderADialogIsOutOfPlay",
     [](AuditOnASmallScene& f, GameObject* hud, GameObject* panel) {
       // The same white on cream is a finding in an earlier case; here the dim picture, which
       // holds a button, is drawn after it.
       Label(f, panel, "Faint", {0.0f, 200.0f}, {700.0f, 110.0f}, "TIMBER", Color::White(), 88.0f);
       GameObject* dim =
           f.MakeImage("Dim", hud, {}, {}, Color::FromBytes(0, 0, 0, 170), true)->gameObject();
       GameObject* box =
           f.MakeImage("Box", dim, {0.0f, -300.0f}, {800.0f, 400.0f}, kCream)->gameObject();
       ButtonAt(f, box, "Close", {0.0f, 0.0f}, "CLOSE");
     },
     ""},
};

// The case names become test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AuditOnASmallScene, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContrastRatio, FollowsTheRelativeLuminanceOfWcag2) {
  double white = screenaudit::RelativeLuminance({255, 255, 255, 255});
  double black = screenaudit::RelativeLuminance({0, 0, 0, 255});
  EXPECT_NEAR(white, 1.0, 1e-9);
  EXPECT_NEAR(black, 0.0, 1e-9);
  EXPECT_NEAR(screenaudit::ContrastRatio(white, black), 21.0, 1e-9);
  // The order of the two luminances must not matter: (1 + 0.05) / (0 + 0.05) = 21 either way.
  EXPECT_NEAR(screenaudit::ContrastRatio(black, white), 21.0, 1e-9);
  // #777777 on white is the well-known 4.48:1, just under the 4.5 of small text.
  double grey = screenaudit::RelativeLuminance({119, 119, 119, 255});
  EXPECT_NEAR(screenaudit::ContrastRatio(white, grey), 4.48, 0.01);
}

}  // namespace
