/*
 * Hands out the capture that the Installed slot owns; there is no fallback, so callers must check
 * for nullptr.
 */
#include "engine/ports/ScreenCapture.h"

#include <utility>

#include "engine/ports/Installed.h"

namespace engine {

ScreenCapture* ScreenCapture::Current() {
  return Installed<ScreenCapture>::Get();
}

void ScreenCapture::Install(std::unique_ptr<ScreenCapture> capture) {
  Installed<ScreenCapture>::Set(std::move(capture));
}

}  // namespace engine
