// A check of the screen as the player sees it, on the frame the app draws now: every visible text
// label, control (button, toggle, field) and icon of the UI, in the order the renderer draws them.
//
// What it finds, one line each, as "screen: element: what is wrong":
//   - a text whose contrast against the pixels behind it is under 4.5:1 (WCAG 2 relative
//     luminance; 3:1 for a font size of 48 reference pixels and more). The pixels behind come
//     from the same frame drawn without any text; the glyph pixels from it drawn with every text
//     in a marker colour. 95 of every 100 glyph pixels must reach the ratio;
//   - a text that draws no pixels (its glyphs are missing, or something covers it);
//   - a text wider or higher than its rectangle at its font size, measured with the real font;
//   - two texts or controls whose rectangles overlap, unless one lies inside the other and
//     belongs to it (a label on its button);
//   - a text or control over a part of the game the player must see (KeepClear);
//   - a text or control outside the game's rectangle in the window, or under the ad banner;
//   - the same for the pictures the player reads (Options::readImages);
//   - a control with neither a label nor an icon showing any pixels.
// Only what is drawn after the topmost modal panel counts (a full-screen picture that catches
// taps and holds controls, like a dialog's dim backdrop): what lies under it is out of play.
//
// Elements are named "Parent/Name" by their objects. The frame is drawn three or four times, so
// the picture must hold still between the draws (no screen shake); the scene is left as it was.
// Set TS_SCREEN_SHOTS to a folder to have each checked frame written there as "<screen>.png".
#pragma once

#include <SDL.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace platform::sdl {
class Fonts;
class SdlApp;
}  // namespace platform::sdl

namespace screenaudit {

// WCAG 2: the relative luminance of an sRGB colour, and the contrast ratio of two luminances.
double RelativeLuminance(SDL_Color c);
double ContrastRatio(double a, double b);

struct Finding {
  std::string screen;
  std::string element;
  std::string problem;
  std::string Line() const { return screen + ": " + element + ": " + problem; }
};
std::ostream& operator<<(std::ostream& out, const std::vector<Finding>& findings);

// A part of the game world that no text or control may cover (the knife in hand), as a box in
// window pixels from the top-left.
struct KeepClear {
  std::string name;
  SDL_Rect rect{0, 0, 0, 0};
};

struct Options {
  std::vector<KeepClear> keepClear;
  // Pictures that are the face of a button, not an icon: a button drawn with one needs a label or
  // an icon on it.
  std::vector<std::string> buttonFaces{"Sprites/button_round", "Sprites/button_wide"};
  // Objects whose pictures (theirs and those below them) the player reads, like a row of stage
  // icons: they are checked as texts are for overlaps, the window, the banner and KeepClear.
  std::vector<std::string> readImages;
  // The ad banner strip: its object name (nothing may lie under it while it shows).
  std::string bannerName = "Sponsored banner";
  // Of the glyph pixels of a text, the share that may miss the contrast ratio (anti-aliased
  // edges, a thin line of the art).
  double contrastSlack = 0.05;
};

class ScreenAudit {
 public:
  // The app must be open and outlive the audit.
  explicit ScreenAudit(platform::sdl::SdlApp& app);
  ~ScreenAudit();

  // Checks the current state of the scenes, calling the screen `screen` in the findings.
  std::vector<Finding> Check(const std::string& screen, const Options& options = {});

  // The window-pixel box of a sprite of the world, through the main camera.
  SDL_Rect SpriteBox(const engine::SpriteRenderer& sprite) const;

 private:
  platform::sdl::SdlApp& _app;
  std::unique_ptr<platform::sdl::Fonts> _fonts;  // measures as the renderer draws
};

}  // namespace screenaudit
