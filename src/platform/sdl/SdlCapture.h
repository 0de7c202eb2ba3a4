// The drawn screen as pixels and as a PNG file, and the screenshot share's capture
// (engine::ScreenCapture) through the app's renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ports/ScreenCapture.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class SdlApp;

// The screen as RGBA bytes, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // The pixel at (x, y) from the top-left; transparent black outside.
  SDL_Color At(int x, int y) const;
};

// The renderer's whole output (every pixel of the drawable area, whatever the viewport), as drawn
// so far into the frame not yet presented. Empty, with a log line, when it cannot be read.
Pixels ReadPixels(SDL_Renderer* renderer);
// Writes pixels as a PNG file, creating or replacing it and making its folders. False, with a log
// line, when it cannot.
bool WritePng(const Pixels& pixels, const std::string& path);

// The screenshot share's capture: the app's current frame (SdlApp::CapturePng). The app must
// outlive it; install it while the app is open.
class SdlCapture : public engine::ScreenCapture {
 public:
  explicit SdlCapture(SdlApp& app) : _app(app) {}
  bool CapturePng(const std::string& path) override;

 private:
  SdlApp& _app;
};

}  // namespace platform::sdl
