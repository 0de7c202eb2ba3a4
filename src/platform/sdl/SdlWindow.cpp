#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "platform/sdl/WindowIcon.h"
#ifndef __EMSCRIPTEN__
#include "platform/sdl/WindowPlacement.h"
#endif

namespace platform::sdl {

namespace {

bool InvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string NoDisplayText(const std::string& why) {
  return "no display to open the game window on (" + why +
         "). Run with --headless to play without a window, or set SDL_VIDEODRIVER=offscreen to "
         "draw into an invisible window (with --script to take screenshots).";
}

}  // namespace

std::optional<std::string> DisplayProblem() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string wanted = asked ? asked : "";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoDisplayText(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (InvisibleDriver(name.c_str()) && wanted.find(name) == std::string::npos)
    return NoDisplayText("SDL found none and fell back to its " + name + " driver");
  return std::nullopt;
}

SDL_Rect GameRect(int width, int height) {
  int w = std::max(width, 1), h = std::max(height, 1);
  // Wider than kMaxGameAspect: w / h > W / H.
  if (static_cast<int64_t>(w) * kMaxGameAspectH <= static_cast<int64_t>(h) * kMaxGameAspectW)
    return {0, 0, w, h};
  int gw = static_cast<int>((static_cast<int64_t>(h) * kMaxGameAspectW + kMaxGameAspectH / 2) /
                            kMaxGameAspectH);
  gw = std::clamp(gw, 1, w);
  return {(w - gw) / 2, 0, gw, h};
}

SdlWindow::~SdlWindow() {
  Close();
}

std::optional<std::string> SdlWindow::Open(const Options& options) {
  if (isOpen()) return std::nullopt;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  NameWindowClass();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return NoDisplayText(SDL_GetError());
  _videoInit = true;

  // The asked size, shrunk (same shape) to fit the display's usable area; an invisible display
  // takes any size.
  int w = std::max(options.width, 1), h = std::max(options.height, 1);
  bool invisible = InvisibleDriver(SDL_GetCurrentVideoDriver());
  SDL_Rect usable;
  if (!invisible && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    double fit = std::min({1.0, 0.95 * usable.w / w, 0.92 * usable.h / h});
    w = std::max(1, static_cast<int>(w * fit));
    h = std::max(1, static_cast<int>(h * fit));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
#ifndef __EMSCRIPTEN__
  if (options.position &&
      PlaceIsShown({options.position->x, options.position->y, w, h}, DisplayBounds())) {
    x = options.position->x;
    y = options.position->y;
  }
#endif
  _window.reset(SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags));
  if (!_window) {
    std::string err = SDL_GetError();
    Close();
    return "cannot open the game window: " + err;
  }
  // The picture of the desktop's own icon, at a size window managers scale down well.
  if (SurfacePtr icon = MakeWindowIcon(128)) {
    SDL_SetWindowIcon(_window.get(), icon.get());
    _hasIcon = true;
  } else {
    engine::Log::Warning(std::string("No window icon: ") + SDL_GetError());
  }
  SDL_SetWindowMinimumSize(_window.get(), 90, 160);
  // The offscreen driver's GL surface keeps its first size; its software one follows resizes.
  bool software = invisible;
  // An invisible window is drawn in software: a GL texture behind its surface only costs start-up
  // time (tens of ms). A real window keeps the accelerated path.
  if (invisible) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  _renderer.reset(SDL_CreateRenderer(_window.get(), -1,
                                     software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED));
  if (!_renderer && !software) {
    engine::Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                         "); drawing in software");
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!_renderer) {
    std::string err = SDL_GetError();
    Close();
    return "cannot draw in the game window: " + err;
  }
  UpdateGameRect();
  // Fullscreen from the start goes the way F11 goes, from a window of the asked size (the size
  // it comes back to).
  if (options.fullscreen) SetFullscreen(true);
  return std::nullopt;
}

void SdlWindow::Close() {
  _hasIcon = false;
  _renderer.reset();
  _window.reset();
  if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  _videoInit = false;
}

SDL_Rect SdlWindow::UpdateGameRect() {
  int w = 0, h = 0;
  if (_renderer && SDL_GetRendererOutputSize(_renderer.get(), &w, &h) == 0 && w > 0 && h > 0)
    _game = GameRect(w, h);
  return _game;
}

void SdlWindow::SetSize(int width, int height) {
  if (!_window) return;
  SDL_SetWindowSize(_window.get(), std::max(width, 1), std::max(height, 1));
  UpdateGameRect();
}

bool SdlWindow::isFullscreen() const {
  return _window && (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

SDL_Rect SdlWindow::windowedRect() const {
  if (!_window) return _windowed;
  if (isFullscreen()) return _windowed;
  SDL_Rect r{};
  SDL_GetWindowPosition(_window.get(), &r.x, &r.y);
  SDL_GetWindowSize(_window.get(), &r.w, &r.h);
  return r;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (!_window || fullscreen == isFullscreen()) return;
  SDL_Window* w = _window.get();
  if (fullscreen) {
    SDL_GetWindowPosition(w, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(w, &_windowed.w, &_windowed.h);
    // A window manager that frames the window also carries out fullscreen and puts the window
    // back afterwards. An unframed window may have none to do it: it covers the display itself.
    int top = 0, left = 0, bottom = 0, right = 0;
    bool framed = SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0 &&
                  (top > 0 || left > 0 || bottom > 0 || right > 0);
    SDL_Rect display;
    int index = SDL_GetWindowDisplayIndex(w);
    _coveredByHand = !framed && SDL_GetDisplayBounds(std::max(index, 0), &display) == 0;
    if (_coveredByHand) {
      SDL_SetWindowPosition(w, display.x, display.y);
      SDL_SetWindowSize(w, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      engine::Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
      fullscreen = false;  // back to the window as it was
    }
  } else if (SDL_SetWindowFullscreen(w, 0) != 0) {
    engine::Log::Warning(std::string("Cannot leave fullscreen: ") + SDL_GetError());
  }
  if (!fullscreen) {
    // SDL may still hold the display's size as the window's: setting the size makes them agree.
    SDL_SetWindowSize(w, std::max(_windowed.w, 1), std::max(_windowed.h, 1));
    if (_coveredByHand) SDL_SetWindowPosition(w, _windowed.x, _windowed.y);
    _coveredByHand = false;
  }
  UpdateGameRect();
}

engine::Vector2 SdlWindow::PointsPerPixel() const {
  int ww = 1, wh = 1, dw = 0, dh = 0;
  if (_window) SDL_GetWindowSize(_window.get(), &ww, &wh);
  if (!_renderer || SDL_GetRendererOutputSize(_renderer.get(), &dw, &dh) != 0 || dw <= 0 ||
      dh <= 0) {
    dw = ww;
    dh = wh;
  }
  return {static_cast<float>(std::max(ww, 1)) / static_cast<float>(std::max(dw, 1)),
          static_cast<float>(std::max(wh, 1)) / static_cast<float>(std::max(dh, 1))};
}

engine::Vector2 SdlWindow::WindowToScreen(int x, int y) const {
  engine::Vector2 ppp = PointsPerPixel();
  // Window points to drawable pixels (the pixel's centre), into the game's rectangle, then y
  // from the bottom.
  float px = (static_cast<float>(x) + 0.5f) / ppp.x - static_cast<float>(_game.x);
  float py = (static_cast<float>(y) + 0.5f) / ppp.y - static_cast<float>(_game.y);
  return {px, static_cast<float>(_game.h) - py};
}

SDL_Point SdlWindow::ScreenToWindow(engine::Vector2 pixels) const {
  engine::Vector2 ppp = PointsPerPixel();
  int ww = 1, wh = 1;
  if (_window) SDL_GetWindowSize(_window.get(), &ww, &wh);
  float dx = pixels.x + static_cast<float>(_game.x);
  float dy = static_cast<float>(_game.h) - pixels.y + static_cast<float>(_game.y);
  int x = static_cast<int>(std::floor(dx * ppp.x));
  int y = static_cast<int>(std::floor(dy * ppp.y));
  return {std::clamp(x, 0, std::max(ww - 1, 0)), std::clamp(y, 0, std::max(wh - 1, 0))};
}

bool SdlWindow::OnGameScreen(engine::Vector2 pixels) const {
  return pixels.x >= 0.0f && pixels.y >= 0.0f && pixels.x < static_cast<float>(_game.w) &&
         pixels.y < static_cast<float>(_game.h);
}

}  // namespace platform::sdl
