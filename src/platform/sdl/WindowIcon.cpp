#include "platform/sdl/WindowIcon.h"

#include <SDL_image.h>

#include <cstring>

namespace platform::sdl {

SurfacePtr MakeWindowIcon(int size) {
  const char* svg = IconSvg();
  SDL_RWops* rw = SDL_RWFromConstMem(svg, static_cast<int>(std::strlen(svg)));
  if (!rw) return nullptr;
  SurfacePtr raster(IMG_LoadSizedSVG_RW(rw, size, size));
  SDL_RWclose(rw);
  if (!raster) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raster.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

void NameWindowClass() {
  // SDL reads these when its video starts; the third argument keeps what the player set.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
}

}  // namespace platform::sdl
