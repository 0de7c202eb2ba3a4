/*
 * Owns the current Platform and fills an empty slot with a HeadlessPlatform on demand, so Current
 * has one to return even after Install(nullptr).
 */
#include "engine/Platform.h"

namespace engine {

namespace {
std::unique_ptr<Platform>& Slot() {
  static std::unique_ptr<Platform> p;
  return p;
}
}  // namespace

Platform& Platform::Current() {
  auto& p = Slot();
  if (!p) p = std::make_unique<HeadlessPlatform>();
  return *p;
}

void Platform::Install(std::unique_ptr<Platform> platform) {
  Slot() = std::move(platform);
}

HeadlessPlatform* HeadlessPlatformOrNull() {
  return dynamic_cast<HeadlessPlatform*>(&Platform::Current());
}

}  // namespace engine
