// Pictures with nine-slice borders: the grid of their nine parts, and their drawing, corners at
// one scale and edges and middle stretched.
#include <algorithm>
#include <cmath>

#include "platform/sdl/SceneRenderer.h"

namespace platform::sdl {

using engine::Affine2;

NineSliceGrid NineSlices(const CachedTexture& tex, const engine::Rect& r, float pxX, float pxY) {
  const float w = std::fabs(r.width) * pxX, h = std::fabs(r.height) * pxY;
  // Pixels per texel of the corners: the corner scale over the raster's.
  const float scale = std::min(w / tex.pictureWidth, h / tex.pictureHeight);
  float perTexel = tex.texelsPerUnit > 0.0f ? scale / tex.texelsPerUnit : 0.0f;
  // A raster of the size class just above that scale (at most an eighth larger) is drawn texel
  // for pixel: small corners go as triangles, sampled nearest, and the long edges beside them are
  // copied as rectangles, filtered; a scale slightly off 1 puts a stroke half a pixel apart on
  // either side of the seam between them, at 1 both give the same pixels.
  if (perTexel <= 1.0f && perTexel * 1.125f >= 0.999f) perTexel = 1.0f;
  // The two borders of one axis as fractions of its length, shrunk together to fit.
  auto borders = [perTexel](float nearTexels, float farTexels, float length, float& a, float& b) {
    a = nearTexels * perTexel;
    b = farTexels * perTexel;
    if (a + b > length) {
      const float k = length / (a + b);
      a *= k;
      b *= k;
    }
    a = length > 0.0f ? a / length : 0.0f;
    b = length > 0.0f ? 1.0f - b / length : 0.0f;
  };
  NineSliceGrid g{};
  float fx[2], fy[2];
  borders(tex.texels.left, tex.texels.right, w, fx[0], fx[1]);
  borders(tex.texels.top, tex.texels.bottom, h, fy[0], fy[1]);
  const float tw = static_cast<float>(std::max(tex.width, 1));
  const float th = static_cast<float>(std::max(tex.height, 1));
  const float top = r.y + r.height;
  g.x[0] = r.x;
  g.x[1] = r.x + r.width * fx[0];
  g.x[2] = r.x + r.width * fx[1];
  g.x[3] = r.x + r.width;
  g.y[0] = top;
  g.y[1] = top - r.height * fy[0];
  g.y[2] = top - r.height * fy[1];
  g.y[3] = r.y;
  g.u[0] = 0.0f;
  g.u[1] = tex.texels.left / tw;
  g.u[2] = (tw - tex.texels.right) / tw;
  g.u[3] = 1.0f;
  g.v[0] = 0.0f;
  g.v[1] = tex.texels.top / th;
  g.v[2] = (th - tex.texels.bottom) / th;
  g.v[3] = 1.0f;
  return g;
}

void SceneRenderer::DrawSliced(const CachedTexture& tex, const engine::Rect& r, const Affine2& m,
                               SDL_Color color) {
  const NineSliceGrid g = NineSlices(tex, r, std::hypot(m.a, m.b), std::hypot(m.c, m.d));
  // The corners of every part on the screen. Upright, the edges between parts fall on whole
  // pixels, so that the parts copied as rectangles (whose edges SDL cuts to whole pixels) meet
  // without a gap or an overlap.
  SDL_FPoint at[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const engine::Vector2 s = m.Apply({g.x[j], g.y[i]});
      at[i][j] = {s.x, s.y};
    }
  const float scale = std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d)});
  const bool upright = std::fabs(m.b) <= 1e-4f * scale && std::fabs(m.c) <= 1e-4f * scale;
  if (upright) {
    for (auto& row : at)
      for (SDL_FPoint& p : row)
        p = {std::round(p.x + _offset.x) - _offset.x, std::round(p.y + _offset.y) - _offset.y};
  }
  // The parts' texels, whole.
  const int tx[4] = {0, static_cast<int>(tex.texels.left),
                     tex.width - static_cast<int>(tex.texels.right), tex.width};
  const int ty[4] = {0, static_cast<int>(tex.texels.top),
                     tex.height - static_cast<int>(tex.texels.bottom), tex.height};
  // SDL's software renderer cuts a triangle's texel coordinates to whole texels: an inner edge
  // that a rounding step puts just before its texel would take the row or column before it (a
  // stroke a pixel off at the seam). A quarter texel on lands on it (a copied rectangle rounds
  // its texels to the nearest, the same one).
  float u[4], v[4];
  for (int k = 0; k < 4; ++k) {
    const bool inner = k == 1 || k == 2;
    u[k] = inner ? std::min(g.u[k] + 0.25f / static_cast<float>(tex.width), 1.0f) : g.u[k];
    v[k] = inner ? std::min(g.v[k] + 0.25f / static_cast<float>(tex.height), 1.0f) : g.v[k];
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (g.x[j] == g.x[j + 1] || g.y[i] == g.y[i + 1]) continue;
      // Bottom-left, bottom-right, top-right, top-left.
      const SDL_FPoint p[4] = {at[i + 1][j], at[i + 1][j + 1], at[i][j + 1], at[i][j]};
      // (Not mirrored: a copy would not turn the texels round.)
      if (upright && _softwareTriangles && m.a > 0.0f && m.d < 0.0f) {
        const SDL_FRect dst{std::min(p[3].x, p[1].x) + _offset.x,
                            std::min(p[3].y, p[1].y) + _offset.y, std::fabs(p[1].x - p[3].x),
                            std::fabs(p[1].y - p[3].y)};
        if (dst.w * dst.h < kCopyQuadMinArea) {
          CopyPart(tex.texture, {tx[j], ty[i], tx[j + 1] - tx[j], ty[i + 1] - ty[i]}, dst, color);
          continue;
        }
      }
      Quad(tex.texture, p, Uv{u[j], v[i], u[j + 1], v[i + 1]}, color);
    }
  }
}

void SceneRenderer::CopyPart(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                             SDL_Color c) {
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) return;
  if (dst.x >= _targetW + _offset.x || dst.y >= _targetH + _offset.y || dst.x + dst.w <= 0.0f ||
      dst.y + dst.h <= 0.0f)
    return;
  Flush();
  ClearIfPending();
  TintedRenderCopy(tex, src, dst, c);
}

}  // namespace platform::sdl
