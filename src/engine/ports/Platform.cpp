/*
 * Serves the current platform from its slot, so the device calls have an object to go to even
 * before Install.
 */
#include "engine/ports/Platform.h"

#include "engine/ports/Installed.h"

namespace engine {

Platform& Platform::Current() {
  return Installed<Platform>::GetOr<HeadlessPlatform>();
}

void Platform::Install(std::unique_ptr<Platform> platform) {
  Installed<Platform>::Set(std::move(platform));
}

// With nothing installed, Current() first installs a HeadlessPlatform, so the answer is then not
// nullptr.
HeadlessPlatform* HeadlessPlatformOrNull() {
  return dynamic_cast<HeadlessPlatform*>(&Platform::Current());
}

}  // namespace engine
