// The page's raster worker (web/raster-worker.js): pictures rasterised as the game's picture cache
// would (SDL_image's SVG loader, ARGB8888), in a module of their own, so the page makes them beside
// the game's frames.
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {
std::vector<uint8_t> g_pixels;
}

// The SVG text rasterised at w x h, as tightly packed ARGB8888 pixels (nullptr when it cannot be).
// The pixels stay valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* ts_raster_svg(const char* svg, int size, int w,
                                                             int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg, size);
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = argb;
  }
  if (!surface || surface->w != w || surface->h != h) {
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  g_pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    std::memcpy(
        g_pixels.data() + static_cast<size_t>(y) * w * 4,
        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
        static_cast<size_t>(w) * 4);
  SDL_FreeSurface(surface);
  return g_pixels.data();
}

int main() {
  return 0;
}
