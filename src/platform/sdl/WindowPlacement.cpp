/*
 * Carries a window's place, size and fullscreen state between the settings store, the window
 * options and the open window. RestorePlacement loads the stored values and lays them over the
 * options; RememberPlacement reads the window and writes them back. PlaceIsShown and DisplayBounds
 * stand apart from that path and don't touch the store.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>

#include "engine/store/SettingsStore.h"

namespace platform::sdl {

namespace {

constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";

// The part of the title bar a player grabs to move the window.
constexpr int kGripWidth = 64;
constexpr int kGripHeight = 24;

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement() {
  // Place and size count only as a full set: one missing key gives nullopt. A missing
  // WindowFullscreen just reads as windowed.
  for (const char* key : {kX, kY, kWidth, kHeight})
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
  WindowPlacement p;
  p.windowed = {engine::Prefs::GetInt(kX), engine::Prefs::GetInt(kY), engine::Prefs::GetInt(kWidth),
                engine::Prefs::GetInt(kHeight)};
  // Only the size is checked, since x and y may be negative on a display left of the first one.
  if (p.windowed.w < 1 || p.windowed.h < 1) return std::nullopt;
  p.fullscreen = engine::Prefs::GetInt(kFullscreen, 0) == 1;
  return p;
}

void SaveWindowPlacement(const WindowPlacement& p) {
  engine::Prefs::SetInt(kX, p.windowed.x);
  engine::Prefs::SetInt(kY, p.windowed.y);
  engine::Prefs::SetInt(kWidth, p.windowed.w);
  engine::Prefs::SetInt(kHeight, p.windowed.h);
  engine::Prefs::SetInt(kFullscreen, p.fullscreen ? 1 : 0);
}

WindowPlacement PlacementOf(const SdlWindow& window) {
  return {window.windowedRect(), window.isFullscreen()};
}

void ApplyPlacement(const WindowPlacement& p, SdlWindow::Options& options, bool keepSize) {
  if (!keepSize) {
    options.width = p.windowed.w;
    options.height = p.windowed.h;
  }
  options.position = SDL_Point{p.windowed.x, p.windowed.y};
  // A stored windowed state never cancels fullscreen that the options already ask for.
  options.fullscreen = options.fullscreen || p.fullscreen;
}

void RestorePlacement(SdlWindow::Options& options, bool keepSize) {
  if (auto p = LoadWindowPlacement()) ApplyPlacement(*p, options, keepSize);
}

void RememberPlacement(const SdlWindow& window) {
  if (window.window()) SaveWindowPlacement(PlacementOf(window));
}

bool PlaceIsShown(SDL_Rect place, const std::vector<SDL_Rect>& displays) {
  // At least 1 wide, because SDL finds no overlap with an empty rectangle. A place at x 100, 800
  // wide, gives a grip from x 468 to 532.
  const int gripW = std::min(kGripWidth, std::max(place.w, 1));
  const SDL_Rect grip{place.x + (place.w - gripW) / 2, place.y, gripW, kGripHeight};
  for (const SDL_Rect& d : displays) {
    SDL_Rect overlap;
    // The whole grip must fit in a single display; one split across two does not count.
    if (SDL_IntersectRect(&grip, &d, &overlap) == SDL_TRUE && overlap.w == grip.w &&
        overlap.h == grip.h)
      return true;
  }
  return false;
}

std::vector<SDL_Rect> DisplayBounds() {
  std::vector<SDL_Rect> out;
  // SDL gives a negative count on failure, which leaves the list empty.
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0 && b.w > 0 && b.h > 0) out.push_back(b);
  }
  return out;
}

}  // namespace platform::sdl
