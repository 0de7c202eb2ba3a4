// The game window: SDL's video, one window and its renderer, the window's size and fullscreen
// state, and the game's rectangle inside it.
//
// The screen: the window's drawable area, except that one wider than kMaxGameAspect is
// letterboxed (see GameRect); the game then sees only the centred rectangle, and screenshots
// still hold the whole window.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// The widest game screen allowed, width / height (3:4). The game is portrait and sizes its
// world from the screen's width, so on a landscape screen things grow over the HUD; a wider
// drawable area shows the game in a centred rectangle of this shape instead, bars on the sides.
inline constexpr int kMaxGameAspectW = 3;
inline constexpr int kMaxGameAspectH = 4;
inline constexpr double kMaxGameAspect =
    static_cast<double>(kMaxGameAspectW) / static_cast<double>(kMaxGameAspectH);

// The game's rectangle in a drawable area of width x height pixels (SDL coordinates, from the
// top-left): the whole area when it is at most kMaxGameAspect wide, else the centred rectangle of
// full height and kMaxGameAspect times that width.
SDL_Rect GameRect(int width, int height);

// Why no game window can open here, with how to run anyway (--headless, or
// SDL_VIDEODRIVER=offscreen); nullopt when there is a display. SDL falling back to its
// invisible offscreen driver without being asked counts as no display.
std::optional<std::string> DisplayProblem();

class SdlWindow {
 public:
  struct Options {
    int width = 540;  // window size in screen points (shrunk to fit the display)
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;  // no visible window (tests)
    std::string title = "Timber Strike";
    // The window's top-left corner in screen points; unset, or a place no display shows: centred
    // on the first display.
    std::optional<SDL_Point> position;
  };

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts SDL's video and events and opens the window and its renderer (accelerated, else
  // software; always software on an invisible display), with the game's icon (WindowIcon.h).
  // Returns what went wrong, or nullopt.
  std::optional<std::string> Open(const Options& options);
  // Frees the renderer and the window and stops SDL's video. Also done by the destructor.
  void Close();

  bool isOpen() const { return _renderer != nullptr; }
  SDL_Window* window() const { return _window.get(); }
  SDL_Renderer* renderer() const { return _renderer.get(); }

  // Reads the drawable size again and returns the game's rectangle in it; keeps the last one
  // when the size cannot be read.
  SDL_Rect UpdateGameRect();
  // The game's rectangle in drawable pixels, as of the last UpdateGameRect.
  SDL_Rect gameRect() const { return _game; }

  void SetSize(int width, int height);
  // Fullscreen: the window covers its display; leaving puts back the size and place it had. The
  // game's rectangle is read again at once.
  //
  // A window manager does the covering when asked; a bare X server (no window manager, as under
  // Xvfb) does nothing, while SDL still reports the display's size and keeps reporting it after
  // fullscreen ends, so the game would be drawn for a window the size of the display into the
  // smaller real one (a dark bar and a cut picture) until a resize. So a window without a frame
  // (so perhaps without a window manager) is first made to cover the display by hand, and the
  // window's size is set again on the way back.
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!isFullscreen()); }
  bool isFullscreen() const;
  // The window's place and size outside fullscreen (what it comes back to), screen points.
  SDL_Rect windowedRect() const;
  // The icon was handed to the window manager when the window opened.
  bool hasIcon() const { return _hasIcon; }

  // A window point (SDL's mouse coordinates, from the top-left) as a game screen pixel (origin
  // bottom-left, as engine::Input wants it); outside [0, size) on the bars.
  engine::Vector2 WindowToScreen(int x, int y) const;
  // The window point that WindowToScreen maps onto this game screen pixel.
  SDL_Point ScreenToWindow(engine::Vector2 pixels) const;
  // Whether a game screen pixel lies on the game's rectangle (not on a bar).
  bool OnGameScreen(engine::Vector2 pixels) const;

 private:
  // Window points per drawable pixel, on each axis.
  engine::Vector2 PointsPerPixel() const;

  WindowPtr _window;
  RendererPtr _renderer;
  bool _videoInit = false;
  SDL_Rect _game{0, 0, 540, 960};
  // The window's place and size (screen points) before fullscreen, and whether fullscreen moved
  // and sized the window itself (no window manager to do it).
  SDL_Rect _windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960};
  bool _coveredByHand = false;
  bool _hasIcon = false;
};

}  // namespace platform::sdl
