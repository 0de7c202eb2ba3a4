// The Platform of the windowed game: links go to the desktop's opener (xdg-open on Linux, SDL
// elsewhere), SDL sets the clipboard, vibration is a gamepad rumble or a screen shake (the app
// decides), and the screen is the window's drawable area in pixels.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ports/Platform.h"

namespace platform::sdl {

// Reads a Linux routing table (/proc/net/route): a default route on an interface that is up
// means the network is reachable. nullopt when the text is not such a table.
std::optional<engine::NetworkReachability> ReachabilityFromRoutes(std::string_view table);

// Runs `program` with the link as its one argument (found on PATH) and waits up to `wait` for it
// to end. Returns what went wrong: it could not start (not installed), or it ended with a failure
// within `wait`; nullopt when it ended well, or is still running then (a browser starting up),
// in which case it is left to end on its own. Not on Windows.
std::optional<std::string> OpenWithProgram(const std::string& program, const std::string& url,
                                           std::chrono::milliseconds wait);

// The pictures folder from what `xdg-user-dir PICTURES` printed (its last line) and $HOME: that
// folder, unless it is empty or the home folder itself (no pictures folder configured), then
// $HOME/Pictures; empty without a home.
std::string PicturesFolderFrom(std::string_view xdgAnswer, const char* home);

class SdlPlatform : public engine::Platform {
 public:
  explicit SdlPlatform(std::function<void(bool mayShake)> vibrate) : _vibrate(std::move(vibrate)) {}

  // Linux: xdg-open, given half a second to report a failure (SDL's own opener cannot tell one).
  std::optional<std::string> OpenURL(const std::string& url) override;
  void SetClipboardText(const std::string& text) override;
  void Vibrate(bool mayShake = true) override;
  // From the routing table, read at most once every few seconds; without one (not Linux),
  // reachable through the local network.
  engine::NetworkReachability Reachability() override;
  void Quit() override { _quit = true; }
#if defined(__EMSCRIPTEN__)
  // The page stays; only a script's quit stops the game there.
  bool CanQuit() const override {
    return false;
  }
#endif
  int ScreenWidth() override {
    return _width;
  }
  int ScreenHeight() override {
    return _height;
  }
  // Asks xdg-user-dir (see PicturesFolderFrom).
  std::string PicturesFolder() override;

  // The app's side.
  bool quitRequested() const {
    return _quit;
  }
  void ClearQuit() {
    _quit = false;
  }
  void SetScreenSize(int width, int height) {
    _width = width;
    _height = height;
  }

 private:
  std::function<void(bool mayShake)> _vibrate;
  bool _quit = false;
  int _width = 540;
  int _height = 960;
  std::optional<engine::NetworkReachability> _reach;
  std::chrono::steady_clock::time_point _reachRead;
};

}  // namespace platform::sdl
