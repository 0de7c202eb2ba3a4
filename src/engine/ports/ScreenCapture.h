// What the renderer offers the screenshot share: the screen as drawn this frame, written as a PNG
// file. The app installs its renderer's capture at start; without one nothing is captured.
#pragma once

#include <memory>
#include <string>

namespace engine {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;

  // Writes the whole screen (screen width x height pixels, as the frame now ending was drawn) as
  // a PNG file at `path`, creating or replacing it. Called on the main thread in the end-of-frame
  // phase, after the render hooks. Returns false when no complete file was written.
  virtual bool CapturePng(const std::string& path) = 0;

  // The installed capture, or nullptr.
  static ScreenCapture* Current();
  // nullptr removes it.
  static void Install(std::unique_ptr<ScreenCapture> capture);
};

}  // namespace engine
