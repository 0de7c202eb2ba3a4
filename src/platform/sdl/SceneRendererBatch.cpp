// The triangle batch of the scene renderer: quads and fans collected per texture and handed to
// SDL_RenderGeometry in one call, with large triangles cut for the software renderer.
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SurfaceFill.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace platform::sdl {

namespace {

// SDL 2.26's software renderer finds a pixel's texel from the product of a texel coordinate of
// the triangle's third corner and the triangle's doubled area in half pixels, in 32 bits. Past
// 2^31 that product wraps and the texel lands far off: wrong colours, or a read before the
// texture's pixels and a crash in SDL_RenderPresent (a 900 px quad of a 900 px texture is
// enough). Triangles are cut until the product stays under half of 2^31.
constexpr double kSoftwareProductLimit = 1073741824.0;  // 2^30
// The finest cut: n x n triangles per triangle.
constexpr int kMaxCuts = 256;

// x * m / 255 for bytes x and m.
inline uint32_t Mul255(uint32_t x, uint32_t m) {
  return (x * m * 0x8081u) >> 23;
}

// Whether tex's pixels can be read back as ARGB8888 (see PictureCache::SetReadablePixels), and
// its size.
bool Readable(SDL_Texture* tex, int* w, int* h) {
  Uint32 format = 0;
  int access = 0;
  return SDL_QueryTexture(tex, &format, &access, w, h) == 0 && format == SDL_PIXELFORMAT_ARGB8888 &&
         access == SDL_TEXTUREACCESS_STREAMING;
}

// An ARGB8888 pixel tinted by c, as SDL's colour and alpha modulation would.
inline uint32_t Tint(uint32_t p, SDL_Color c) {
  return Mul255(p >> 24, c.a) << 24 | Mul255((p >> 16) & 0xff, c.r) << 16 |
         Mul255((p >> 8) & 0xff, c.g) << 8 | Mul255(p & 0xff, c.b);
}

}  // namespace

void SceneRenderer::Use(SDL_Texture* tex) {
  if (tex != _batchTexture) {
    Flush();
    _batchTexture = tex;
  }
}

void SceneRenderer::Quad(SDL_Texture* tex, const SDL_FPoint (&p)[4], Uv uv, SDL_Color c) {
  const SDL_FPoint t[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = {{p[i].x + _offset.x, p[i].y + _offset.y}, c, t[i]};
  if (_softwareTriangles &&
      (tex ? CopyQuad(tex, v, uv, c) || TurnedCopyQuad(tex, v, uv, c) : FillQuad(v, c)))
    return;
  // Both halves of the quad (a parallelogram) have the same area.
  int n = Cuts(tex, v[0], v[1], v[2]);
  if (n == 0) return;
  Use(tex);
  if (n > 1) {
    CutTriangle(v[0], v[1], v[2], n);
    CutTriangle(v[0], v[2], v[3], n);
    return;
  }
  int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), v, v + 4);
  for (int i : {0, 1, 2, 0, 2, 3})
    _indices.push_back(base + i);
}

void SceneRenderer::Fan(SDL_Texture* tex, const SDL_FPoint* pts, const SDL_FPoint* uv, int count,
                        SDL_Color c) {
  if (count < 3 || count > kMaxFan) return;
  SDL_Vertex v[kMaxFan];
  for (int i = 0; i < count; ++i)
    v[i] = {{pts[i].x + _offset.x, pts[i].y + _offset.y}, c, uv[i]};
  // One cut for every triangle, so neighbours share the points of their common edge.
  int n = 1;
  for (int i = 1; i + 1 < count; ++i) {
    int cuts = Cuts(tex, v[0], v[i], v[i + 1]);
    if (cuts == 0) return;
    n = std::max(n, cuts);
  }
  Use(tex);
  if (n > 1) {
    for (int i = 1; i + 1 < count; ++i)
      CutTriangle(v[0], v[i], v[i + 1], n);
    return;
  }
  int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), v, v + count);
  for (int i = 1; i + 1 < count; ++i) {
    _indices.push_back(base);
    _indices.push_back(base + i);
    _indices.push_back(base + i + 1);
  }
}

namespace {

// Whether the quad (corners: 0 bottom left, 1 bottom right, 2 top right, 3 top left) is an
// upright rectangle on the screen.
bool Upright(const SDL_Vertex (&v)[4]) {
  const SDL_FPoint &bl = v[0].position, &br = v[1].position, &tr = v[2].position,
                   &tl = v[3].position;
  constexpr float kEps = 0.01f;
  return std::fabs(bl.y - br.y) < kEps && std::fabs(tl.y - tr.y) < kEps &&
         std::fabs(bl.x - tl.x) < kEps && std::fabs(br.x - tr.x) < kEps && br.x > bl.x &&
         bl.y > tl.y;
}

}  // namespace

bool SceneRenderer::ClipToTarget(SDL_FPoint& tl, SDL_FPoint& br) const {
  tl = {std::max(tl.x, 0.0f), std::max(tl.y, 0.0f)};
  br = {std::min(br.x, _targetW + _offset.x), std::min(br.y, _targetH + _offset.y)};
  return br.x > tl.x && br.y > tl.y;
}

bool SceneRenderer::FillQuad(const SDL_Vertex (&v)[4], SDL_Color c) {
  if (!Upright(v)) return false;
  SDL_FPoint br = v[1].position, tl = v[3].position;
  if ((br.x - tl.x) * (br.y - tl.y) < kCopyQuadMinArea) return false;
  // Whole pixels whose centres lie inside, as the triangles would cover them, and only inside
  // the drawn-into area.
  if (!ClipToTarget(tl, br)) return true;
  const float x0 = std::round(tl.x), y0 = std::round(tl.y);
  const float x1 = std::round(br.x), y1 = std::round(br.y);
  if (x1 <= x0 || y1 <= y0) return true;
  Flush();
  // An opaque fill of the whole view (the first thing drawn, say the background) makes the
  // frame's clear needless.
  if (_clearPending && c.a == 255 && !_clip && x0 <= 0.0f && y0 <= 0.0f && x1 >= _targetW &&
      y1 >= _targetH)
    _clearPending = false;
  ClearIfPending();
  FillRect({x0, y0, x1 - x0, y1 - y0}, c);
  return true;
}

void SceneRenderer::FillRect(const SDL_FRect& dst, SDL_Color c) {
  // The software renderer fills a rectangle far faster than two triangles (which it draws
  // through a scratch surface), and an opaque one faster still without blending.
  // A translucent one (a dim behind a panel) is blended into the window's pixels by the renderer
  // itself, where it can: the same pixels, several times faster than SDL's fill.
  if (c.a < 255 && _softwareTriangles &&
      BlendFillWindow(_renderer,
                      {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                       static_cast<int>(dst.h)},
                      c)) {
    _stats.triangles += 2;
    ++_stats.batches;
    return;
  }
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  if (SDL_RenderFillRectF(_renderer, &dst) == 0) {
    _stats.triangles += 2;
    ++_stats.batches;
  }
  if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

bool SceneRenderer::CopyQuad(SDL_Texture* tex, const SDL_Vertex (&v)[4], Uv uv, SDL_Color c) {
  if (!Upright(v)) return false;
  const SDL_FPoint &bl = v[0].position, &br = v[1].position, &tl = v[3].position;
  float w = br.x - bl.x, h = bl.y - tl.y;
  if (w * h < kCopyQuadMinArea) return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
  if (uv.u0 == 0.0f && uv.v0 == 0.0f && uv.u1 == 1.0f && uv.v1 == 1.0f &&
      std::fabs(w - static_cast<float>(tw)) <= kUnscaledSlackPx &&
      std::fabs(h - static_cast<float>(th)) <= kUnscaledSlackPx) {
    UnscaledCopy(tex, tw, th, tl.x + (w - static_cast<float>(tw)) * 0.5f,
                 tl.y + (h - static_cast<float>(th)) * 0.5f, c);
    return true;
  }
  SDL_Rect src{static_cast<int>(std::lround(uv.u0 * static_cast<float>(tw))),
               static_cast<int>(std::lround(uv.v0 * static_cast<float>(th))), 0, 0};
  src.w = static_cast<int>(std::lround(uv.u1 * static_cast<float>(tw))) - src.x;
  src.h = static_cast<int>(std::lround(uv.v1 * static_cast<float>(th))) - src.y;
  if (src.w <= 0 || src.h <= 0) return true;
  // Only the part inside the drawn-into area, so SDL never meets coordinates past its limits.
  SDL_FPoint in0 = tl, in1 = br;
  if (!ClipToTarget(in0, in1)) return true;
  const float x0 = in0.x, y0 = in0.y, x1 = in1.x, y1 = in1.y;
  SDL_FRect srcF{static_cast<float>(src.x) + (x0 - tl.x) / w * static_cast<float>(src.w),
                 static_cast<float>(src.y) + (y0 - tl.y) / h * static_cast<float>(src.h),
                 (x1 - x0) / w * static_cast<float>(src.w),
                 (y1 - y0) / h * static_cast<float>(src.h)};
  SDL_Rect clipped{static_cast<int>(std::floor(srcF.x)), static_cast<int>(std::floor(srcF.y)),
                   std::max(1, static_cast<int>(std::ceil(srcF.x + srcF.w)) -
                                   static_cast<int>(std::floor(srcF.x))),
                   std::max(1, static_cast<int>(std::ceil(srcF.y + srcF.h)) -
                                   static_cast<int>(std::floor(srcF.y)))};
  SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  Flush();
  ClearIfPending();
  if (!FlatRowsCopy(tex, clipped, dst, c)) StretchedCopy(tex, clipped, dst, c);
  return true;
}

SDL_Texture* SceneRenderer::TakeScratch(ScratchPool& pool, int w, int h) {
  const auto bytes = [](const Scratch& s) { return static_cast<int64_t>(s.w) * s.h * 4; };
  if (pool.used == pool.textures.size()) {
    if (pool.used > 0 && pool.bytes + static_cast<int64_t>(w) * h * 4 > kScratchBudgetBytes)
      pool.used = 0;
    else
      pool.textures.emplace_back();
  }
  Scratch& s = pool.textures[pool.used];
  if (!s.texture || s.w < w || s.h < h) {
    pool.bytes -= bytes(s);
    const int sw = std::max(s.w, w), sh = std::max(s.h, h);
    s.texture.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, sw, sh));
    s.w = s.texture ? sw : 0;
    s.h = s.texture ? sh : 0;
    pool.bytes += bytes(s);
    if (!s.texture) return nullptr;
    SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_BLEND);
  }
  ++pool.used;
  return s.texture.get();
}

void SceneRenderer::UnscaledCopy(SDL_Texture* tex, int tw, int th, float x, float y, SDL_Color c) {
  // On whole pixels, and only the part inside the drawn-into area (the clip SDL cuts itself).
  const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
  const int left = std::max(x0, 0), top = std::max(y0, 0);
  const int right = std::min(x0 + tw, static_cast<int>(_targetW));
  const int bottom = std::min(y0 + th, static_cast<int>(_targetH));
  if (right <= left || bottom <= top) return;
  const SDL_Rect src{left - x0, top - y0, right - left, bottom - top};
  const SDL_FRect dst{static_cast<float>(left), static_cast<float>(top),
                      static_cast<float>(right - left), static_cast<float>(bottom - top)};
  Flush();
  ClearIfPending();
  // A tinted or translucent one through the scratch texture (TintedCopy): SDL then copies every
  // texture with one modulation, white, and keeps its blit set up from frame to frame, where a
  // tint that comes and goes (a label's alpha pulsing up to opaque) would have it set up anew.
  StretchedCopy(tex, src, dst, c);
}

void SceneRenderer::StretchedCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                                  SDL_Color c) {
  if (!TintedCopy(tex, src, dst, c)) TintedRenderCopy(tex, src, dst, c);
}

bool SceneRenderer::FlatRowsCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                                 SDL_Color c) {
  if (src.w <= 0 || src.h <= 0 || dst.h < 2.0f * static_cast<float>(src.h) ||
      dst.w < 2.0f * static_cast<float>(src.w) || dst.x < 0.0f || dst.y < 0.0f)
    return false;
  if (!Readable(tex, nullptr, nullptr)) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, &src, &pixels, &pitch) != 0) return false;
  // The longest run of rows whose texels are all one colour, rows [from, to).
  int from = 0, to = 0, runFrom = -1;
  uint32_t value = 0, runValue = 0;
  for (int y = 0; y < src.h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch);
    const uint32_t first = row[0];
    const bool flat = std::all_of(row + 1, row + src.w, [first](uint32_t p) { return p == first; });
    if (!flat) {
      runFrom = -1;
      continue;
    }
    if (runFrom < 0 || first != runValue) {
      runFrom = y;
      runValue = first;
    }
    if (y + 1 - runFrom > to - from) {
      from = runFrom;
      to = y + 1;
      value = runValue;
    }
  }
  SDL_UnlockTexture(tex);
  if (to == from) return false;
  // The rows of pixels as SDL covers them (it cuts a rectangle's edges to whole pixels), and
  // those it fills from the run alone: a linear stretch mixes the two rows around a pixel's
  // centre, so a row inside the run is kept from each of its ends, except at the source's edges,
  // where the stretch repeats the edge row.
  const float scale = dst.h / static_cast<float>(src.h);
  const int top = static_cast<int>(dst.y), bottom = top + static_cast<int>(dst.h);
  const int x = static_cast<int>(dst.x), w = static_cast<int>(dst.w);
  auto rowAt = [&](int texRow) {
    return std::clamp(static_cast<int>(std::lround(dst.y + static_cast<float>(texRow) * scale)),
                      top, bottom);
  };
  const int fillTop = from == 0 ? top : rowAt(from + 1);
  const int fillBottom = to == src.h ? bottom : std::max(fillTop, rowAt(to - 1));
  if (fillBottom - fillTop < kFlatRowsMin) return false;
  if (fillTop > top) {
    const int texRows = from + 1;
    StretchedCopy(tex, {src.x, src.y, src.w, texRows},
                  {static_cast<float>(x), static_cast<float>(top), static_cast<float>(w),
                   static_cast<float>(fillTop - top)},
                  c);
  }
  const uint32_t p = Tint(value, c);
  if (const Uint8 a = static_cast<Uint8>(p >> 24); a > 0)
    FillRect({static_cast<float>(x), static_cast<float>(fillTop), static_cast<float>(w),
              static_cast<float>(fillBottom - fillTop)},
             {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), a});
  if (bottom > fillBottom) {
    const int texRow = to - 1;
    StretchedCopy(tex, {src.x, src.y + texRow, src.w, src.h - texRow},
                  {static_cast<float>(x), static_cast<float>(fillBottom), static_cast<float>(w),
                   static_cast<float>(bottom - fillBottom)},
                  c);
  }
  return true;
}

void SceneRenderer::TintedRenderCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                                     SDL_Color c) {
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  if (SDL_RenderCopyF(_renderer, tex, &src, &dst) == 0) {
    _stats.triangles += 2;
    ++_stats.batches;
  }
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
}

bool SceneRenderer::TurnedCopyQuad(SDL_Texture* tex, const SDL_Vertex (&v)[4], Uv uv, SDL_Color c) {
  const SDL_FPoint &bl = v[0].position, &br = v[1].position, &tr = v[2].position,
                   &tl = v[3].position;
  // The picture's u runs from tl to tr, its v from tl to bl.
  const double ax = tr.x - tl.x, ay = tr.y - tl.y;
  const double bx = bl.x - tl.x, by = bl.y - tl.y;
  const double det = ax * by - ay * bx;
  if (!std::isfinite(det) || std::fabs(det) < kCopyQuadMinArea) return false;
  // One affine map for the whole quad: a parallelogram.
  if (std::fabs(tl.x + ax + bx - br.x) > 0.5 || std::fabs(tl.y + ay + by - br.y) > 0.5)
    return false;
  int tw = 0, th = 0;
  if (!Readable(tex, &tw, &th)) return false;
  // The pixels to look at: the quad's box, inside the drawn-into area and the clip.
  const float minX = std::min({bl.x, br.x, tr.x, tl.x}), maxX = std::max({bl.x, br.x, tr.x, tl.x});
  const float minY = std::min({bl.y, br.y, tr.y, tl.y}), maxY = std::max({bl.y, br.y, tr.y, tl.y});
  int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  int x1 = std::min(static_cast<int>(_targetW), static_cast<int>(std::ceil(maxX)));
  int y1 = std::min(static_cast<int>(_targetH), static_cast<int>(std::ceil(maxY)));
  if (_clip) {
    x0 = std::max(x0, _clip->x);
    y0 = std::max(y0, _clip->y);
    x1 = std::min(x1, _clip->x + _clip->w);
    y1 = std::min(y1, _clip->y + _clip->h);
  }
  if (x1 <= x0 || y1 <= y0) return true;
  const int boxW = x1 - x0;
  Flush();
  ClearIfPending();
  void* srcPixels = nullptr;
  int srcPitch = 0;
  if (SDL_LockTexture(tex, nullptr, &srcPixels, &srcPitch) != 0) return false;

  // Texel coordinates along the screen's x and y. A pixel takes the texel under its centre, as
  // SDL's triangles do, and only when that centre lies inside the quad.
  const double du = (uv.u1 - uv.u0) * tw, dv = (uv.v1 - uv.v0) * th;
  const double sx = by / det, sy = -bx / det;  // s (0..1 along u) per pixel right, down
  const double qx = -ay / det, qy = ax / det;  // t (0..1 along v)
  const int texX0 = std::clamp(static_cast<int>(std::lround(uv.u0 * tw)), 0, tw - 1);
  const int texX1 = std::clamp(static_cast<int>(std::lround(uv.u1 * tw)) - 1, texX0, tw - 1);
  const int texY0 = std::clamp(static_cast<int>(std::lround(uv.v0 * th)), 0, th - 1);
  const int texY1 = std::clamp(static_cast<int>(std::lround(uv.v1 * th)) - 1, texY0, th - 1);
  const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  const auto* src = static_cast<const uint8_t*>(srcPixels);

  for (int bandY = y0; bandY < y1; bandY += kTurnedRows) {
    const int rows = std::min(kTurnedRows, y1 - bandY);
    const SDL_Rect band{0, 0, boxW, rows};
    SDL_Texture* scratch = TakeScratch(_bands, boxW, kTurnedRows);
    void* outPixels = nullptr;
    int outPitch = 0;
    if (!scratch || SDL_LockTexture(scratch, &band, &outPixels, &outPitch) != 0) break;
    for (int row = 0; row < rows; ++row) {
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(outPixels) + row * outPitch);
      const double py = bandY + row + 0.5 - tl.y, px = x0 + 0.5 - tl.x;
      double s = px * sx + py * sy, t = px * qx + py * qy;
      // The run of pixels whose centres fall inside: 0 <= s < 1 and 0 <= t < 1.
      double lo = 0.0, hi = boxW;
      auto keep = [&](double at, double step) {
        if (step == 0.0) {
          if (at < 0.0 || at >= 1.0) hi = lo;
          return;
        }
        double a = -at / step, b = (1.0 - at) / step;
        if (step < 0.0) std::swap(a, b);
        lo = std::max(lo, std::ceil(a));
        hi = std::min(hi, std::ceil(b));
      };
      keep(s, sx);
      keep(t, qx);
      const int from = static_cast<int>(std::min(lo, static_cast<double>(boxW)));
      const int to = std::clamp(static_cast<int>(hi), from, boxW);
      std::fill(out, out + from, 0u);
      std::fill(out + to, out + boxW, 0u);
      double texX = (uv.u0 + (s + from * sx) * (uv.u1 - uv.u0)) * tw;
      double texY = (uv.v0 + (t + from * qx) * (uv.v1 - uv.v0)) * th;
      // Along the row in 16.16 fixed point: a texel's 1/65536 per pixel is far below a texel
      // over any row a texture can be drawn across.
      constexpr double kOne = 65536.0;
      int64_t fx = std::llround(texX * kOne), fy = std::llround(texY * kOne);
      const int64_t stepX = std::llround(sx * du * kOne), stepY = std::llround(qx * dv * kOne);
      const auto texel = [&](int64_t x, int64_t y) {
        const int ix = std::clamp(static_cast<int>(x >> 16), texX0, texX1);
        const int iy = std::clamp(static_cast<int>(y >> 16), texY0, texY1);
        return reinterpret_cast<const uint32_t*>(src + iy * srcPitch)[ix];
      };
      if (plain) {
        for (int x = from; x < to; ++x, fx += stepX, fy += stepY)
          out[x] = texel(fx, fy);
      } else {
        for (int x = from; x < to; ++x, fx += stepX, fy += stepY)
          out[x] = Tint(texel(fx, fy), c);
      }
    }
    SDL_UnlockTexture(scratch);
    const SDL_Rect dst{x0, bandY, boxW, rows};
    if (SDL_RenderCopy(_renderer, scratch, &band, &dst) != 0) break;
  }
  SDL_UnlockTexture(tex);
  _stats.triangles += 2;
  ++_stats.batches;
  return true;
}

bool SceneRenderer::TintedCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                               SDL_Color c) {
  if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) return false;
  if (src.w > kTintedMax || src.h > kTintedMax ||
      static_cast<float>(src.w) * static_cast<float>(src.h) > dst.w * dst.h)
    return false;
  if (!Readable(tex, nullptr, nullptr)) return false;
  SDL_Texture* tinted = TakeScratch(_tints, src.w, src.h);
  if (!tinted) return false;
  void* inPixels = nullptr;
  int inPitch = 0;
  if (SDL_LockTexture(tex, &src, &inPixels, &inPitch) != 0) return false;
  const SDL_Rect area{0, 0, src.w, src.h};
  void* outPixels = nullptr;
  int outPitch = 0;
  if (SDL_LockTexture(tinted, &area, &outPixels, &outPitch) != 0) {
    SDL_UnlockTexture(tex);
    return false;
  }
  for (int y = 0; y < src.h; ++y) {
    const auto* in =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(inPixels) + y * inPitch);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(outPixels) + y * outPitch);
    for (int x = 0; x < src.w; ++x)
      out[x] = Tint(in[x], c);
  }
  SDL_UnlockTexture(tinted);
  SDL_UnlockTexture(tex);
  if (SDL_RenderCopyF(_renderer, tinted, &area, &dst) == 0) {
    _stats.triangles += 2;
    ++_stats.batches;
  }
  return true;
}

int SceneRenderer::Cuts(SDL_Texture* tex, const SDL_Vertex& a, const SDL_Vertex& b,
                        const SDL_Vertex& c) const {
  if (!_softwareTriangles) return 1;
  double ex = b.position.x - a.position.x, ey = b.position.y - a.position.y;
  double fx = c.position.x - a.position.x, fy = c.position.y - a.position.y;
  double cross = std::fabs(ex * fy - ey * fx);
  double edges = std::fabs(ex) + std::fabs(ey) + std::fabs(fx) + std::fabs(fy);
  if (!std::isfinite(cross) || !std::isfinite(edges)) return 0;
  // The largest texel coordinate SDL can meet (a plain fill has none: its area alone counts).
  double texels = 1.0;
  int tw = 0, th = 0;
  if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0)
    texels = static_cast<double>(std::max({tw, th, 1}));
  // SDL truncates the corners to whole pixels, then doubles them: the doubled area in half
  // pixels of a part cut n times is at most 4 (cross / n^2 + 2 edges / n + 8).
  for (int n = 1; n <= kMaxCuts; n = n < 8 ? n + 1 : n + n / 4) {
    double dn = static_cast<double>(n);
    if (texels * 4.0 * (cross / (dn * dn) + 2.0 * edges / dn + 8.0) < kSoftwareProductLimit)
      return n;
  }
  return 0;
}

void SceneRenderer::CutTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                int n) {
  // Point (i, j) is a + (b - a) i / n + (c - a) j / n, for i + j <= n. Written the same way for
  // every triangle, an edge from a shared by two of them gets the same points (and SDL the same
  // pixels) from both, so no seam opens between them.
  auto at = [&](int i, int j) {
    float s = static_cast<float>(i) / static_cast<float>(n);
    float t = static_cast<float>(j) / static_cast<float>(n);
    SDL_Vertex v;
    v.position = {
        a.position.x + (b.position.x - a.position.x) * s + (c.position.x - a.position.x) * t,
        a.position.y + (b.position.y - a.position.y) * s + (c.position.y - a.position.y) * t};
    v.color = a.color;
    // SDL refuses a whole batch with a coordinate a rounding step past 1.
    v.tex_coord = {engine::math::Clamp01(a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * s +
                                         (c.tex_coord.x - a.tex_coord.x) * t),
                   engine::math::Clamp01(a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * s +
                                         (c.tex_coord.y - a.tex_coord.y) * t)};
    return v;
  };
  // Rows of points, j = 0..n, each i = 0..n - j; row j starts at rowStart[j].
  int base = static_cast<int>(_vertices.size());
  std::vector<int>& rowStart =
      _rowStart;  // kept, so cutting does not allocate once it is big enough
  rowStart.assign(static_cast<size_t>(n) + 2, 0);
  for (int j = 0; j <= n; ++j) {
    rowStart[static_cast<size_t>(j)] = static_cast<int>(_vertices.size()) - base;
    for (int i = 0; i + j <= n; ++i)
      _vertices.push_back(at(i, j));
  }
  auto index = [&](int i, int j) { return base + rowStart[static_cast<size_t>(j)] + i; };
  auto visible = [&](int p, int q, int r) {
    const SDL_FPoint& P = _vertices[static_cast<size_t>(p)].position;
    const SDL_FPoint& Q = _vertices[static_cast<size_t>(q)].position;
    const SDL_FPoint& R = _vertices[static_cast<size_t>(r)].position;
    return std::max({P.x, Q.x, R.x}) >= -1.0f && std::min({P.x, Q.x, R.x}) <= _targetW + 1.0f &&
           std::max({P.y, Q.y, R.y}) >= -1.0f && std::min({P.y, Q.y, R.y}) <= _targetH + 1.0f;
  };
  auto add = [&](int p, int q, int r) {
    if (!visible(p, q, r)) return;
    _indices.push_back(p);
    _indices.push_back(q);
    _indices.push_back(r);
  };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i + j < n; ++i) {
      add(index(i, j), index(i + 1, j), index(i, j + 1));
      if (i + j + 1 < n) add(index(i + 1, j), index(i + 1, j + 1), index(i, j + 1));
    }
  }
}

void SceneRenderer::Flush() {
  if (!_indices.empty()) {
    ClearIfPending();
    if (SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(),
                           static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size())) == 0) {
      _stats.triangles += static_cast<int>(_indices.size() / 3);
      ++_stats.batches;
    } else if (!_geometryRefused) {
      // Once: what SDL refused is missing from the frame.
      _geometryRefused = true;
      engine::Log::Error(std::string("The renderer refused a batch of triangles: ") +
                         SDL_GetError());
    }
  }
  _vertices.clear();
  _indices.clear();
}

}  // namespace platform::sdl
