// The window's size, place and fullscreen, remembered in the save folder's store between runs
// (desktop only: a web build leaves this file out and opens the canvas it is given).
//
// Stored under "WindowX", "WindowY", "WindowWidth", "WindowHeight" (screen points, the window
// outside fullscreen) and "WindowFullscreen" (1 or 0) through engine::Prefs, so each save folder
// keeps its own. A place that no display shows any more (a monitor unplugged) is not used: the
// window opens centred on the first display instead.
#pragma once

#include <optional>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

struct WindowPlacement {
  SDL_Rect windowed{0, 0, 0, 0};  // place and size outside fullscreen, screen points
  bool fullscreen = false;
};

// What the store holds; nullopt when it holds no usable placement (none yet, or a size < 1).
std::optional<WindowPlacement> LoadWindowPlacement();
void SaveWindowPlacement(const WindowPlacement& placement);

// The window's placement now (its windowed place and size even while it is fullscreen).
WindowPlacement PlacementOf(const SdlWindow& window);

// Puts a stored placement into the window options: its size unless `keepSize` (the command line
// asked for one), its place, and fullscreen when it was (or when the options already ask).
void ApplyPlacement(const WindowPlacement& placement, SdlWindow::Options& options, bool keepSize);

// What a windowed run does at its start and end: the stored placement into the options (see
// ApplyPlacement; nothing when none is stored), and the window's placement into the store.
void RestorePlacement(SdlWindow::Options& options, bool keepSize);
void RememberPlacement(const SdlWindow& window);

// Whether a window at `place` can be reached on one of `displays` (their bounds): its title bar's
// middle part, 64 x 24 points under its top edge, lies inside one of them.
bool PlaceIsShown(SDL_Rect place, const std::vector<SDL_Rect>& displays);
// The bounds of every display SDL sees now (video started).
std::vector<SDL_Rect> DisplayBounds();

}  // namespace platform::sdl
