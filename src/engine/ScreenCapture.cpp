/*
 * Owns the process-wide ScreenCapture; Current lends a pointer, null while none is installed, so
 * callers must check it before use.
 */
#include "engine/ScreenCapture.h"

#include <utility>

namespace engine {

namespace {

std::unique_ptr<ScreenCapture>& CaptureSlot() {
  static std::unique_ptr<ScreenCapture> capture;
  return capture;
}

}  // namespace

ScreenCapture* ScreenCapture::Current() {
  return CaptureSlot().get();
}

void ScreenCapture::Install(std::unique_ptr<ScreenCapture> capture) {
  CaptureSlot() = std::move(capture);
}

}  // namespace engine
