/*
 * Dims or tints a rectangle by changing the window surface's pixels directly. BlendFillWindow
 * first checks that the renderer, scale and pixel format suit this, flushes queued drawing, then
 * cuts the rectangle down to what is visible. It passes each remaining row to BlendFillRow, which
 * blends four pixels at a time with SSE2 and finishes the rest singly. A false return means no
 * pixel was blended, so a caller can still fill another way.
 */
#include "platform/sdl/SurfaceFill.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {

namespace {

// x / 255 for x up to 255 * 255, without a division.
inline uint32_t Div255(uint32_t x) {
  // Exact over that range: 65025 gives (65025 + 1 + 254) >> 8 = 255, and 254 gives 0. The largest
  // sum, 65280, still fits the unsigned 16-bit lanes used below.
  return (x + 1 + (x >> 8)) >> 8;
}

}  // namespace

void BlendFillRow(uint32_t* row, int w, SDL_Color c, bool keepAlpha) {
  // SDL premultiplies the colour once, then blends every channel the same way.
  const uint32_t a = c.a, inva = 255 - a;
  // With c.r 200 and a 128 this is 100; over a red of 255 the result is 127 + 100 = 227. The two
  // parts are at most 255 - a and a, so no channel can spill into its neighbour.
  const uint32_t r = c.r * a / 255, g = c.g * a / 255, b = c.b * a / 255;
  const uint32_t mulA = keepAlpha ? inva : 0, addA = keepAlpha ? a : 0;
  int x = 0;
#if defined(__SSE2__)
  // Two pixels' channels per 16-bit half: blue, green, red, alpha.
  const __m128i mul =
      _mm_setr_epi16(static_cast<short>(inva), static_cast<short>(inva), static_cast<short>(inva),
                     static_cast<short>(mulA), static_cast<short>(inva), static_cast<short>(inva),
                     static_cast<short>(inva), static_cast<short>(mulA));
  const __m128i add =
      _mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r),
                     static_cast<short>(addA), static_cast<short>(b), static_cast<short>(g),
                     static_cast<short>(r), static_cast<short>(addA));
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  auto half = [&](__m128i px) {
    const __m128i t = _mm_mullo_epi16(px, mul);
    const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(q, add);
  };
  // Rows may start at any pixel, hence the unaligned load and store. For w = 10 this handles eight
  // pixels and leaves two to the loop below.
  for (; x + 4 <= w; x += 4) {
    auto* p = reinterpret_cast<__m128i*>(row + x);
    const __m128i d = _mm_loadu_si128(p);
    _mm_storeu_si128(
        p, _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero))));
  }
#endif
  for (; x < w; ++x) {
    const uint32_t d = row[x];
    const uint32_t nb = Div255((d & 0xff) * inva) + b;
    const uint32_t ng = Div255(((d >> 8) & 0xff) * inva) + g;
    const uint32_t nr = Div255(((d >> 16) & 0xff) * inva) + r;
    const uint32_t na = Div255((d >> 24) * mulA) + addA;
    row[x] = (na << 24) | (nr << 16) | (ng << 8) | nb;
  }
}

bool BlendFillWindow(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color c) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
      (info.flags & SDL_RENDERER_SOFTWARE) == 0 || SDL_GetRenderTarget(renderer) != nullptr)
    return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  if (!window) return false;
  float sx = 0.0f, sy = 0.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  if (sx != 1.0f || sy != 1.0f) return false;
  // What is queued lands in the surface first.
  SDL_RenderFlush(renderer);
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!s || !s->format || s->format->BytesPerPixel != 4) return false;
  const Uint32 format = s->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  // The area SDL would fill: the rectangle moved by the viewport, cut to the viewport, the clip
  // (relative to the viewport) and the surface.
  SDL_Rect area{rect.x + view.x, rect.y + view.y, std::max(rect.w, 1), std::max(rect.h, 1)};
  SDL_Rect bounds{view.x, view.y, view.w, view.h};
  // An empty viewport counts as the whole surface.
  if (bounds.w <= 0 || bounds.h <= 0) bounds = {0, 0, s->w, s->h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    clip.x += view.x;
    clip.y += view.y;
    // True although nothing is drawn: a fill that is wholly clipped away is complete.
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
  }
  const SDL_Rect whole{0, 0, s->w, s->h};
  // The cut to the surface keeps the row writes below inside its pixels, even for a negative x or
  // y.
  if (!SDL_IntersectRect(&area, &bounds, &area) || !SDL_IntersectRect(&area, &whole, &area))
    return true;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  const bool keepAlpha = format == SDL_PIXELFORMAT_ARGB8888;
  for (int y = area.y; y < area.y + area.h; ++y) {
    // The pitch is in bytes and may exceed four times the width, so the row is found before the
    // cast to pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    BlendFillRow(row + area.x, area.w, c, keepAlpha);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

}  // namespace platform::sdl
