#include "platform/sdl/Textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/NumberChars.h"
#include "engine/core/Resources.h"

namespace platform::sdl {

namespace {

TexturePtr ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  TexturePtr tex(SDL_CreateTextureFromSurface(renderer, surface));
  if (tex) SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  return tex;
}

// A texture whose pixels can be read back through SDL_LockTexture (see PictureCache).
TexturePtr ToReadableTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) return ToTexture(renderer, surface);
  TexturePtr tex(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   surface->w, surface->h));
  if (!tex || SDL_UpdateTexture(tex.get(), nullptr, surface->pixels, surface->pitch) != 0)
    return ToTexture(renderer, surface);
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  return tex;
}

// Widened to 64 bits before multiplying, so large sizes cannot overflow; a negative side counts as
// 0.
int64_t Bytes(int w, int h) {
  return static_cast<int64_t>(std::max(w, 0)) * std::max(h, 0) * 4;
}

// Frees the entries not used in the last `maxIdleFrames` frames.
template <class Map>
void EvictIdle(Map& entries, int64_t& bytes, uint64_t frame, int maxIdleFrames) {
  std::erase_if(entries, [&](const auto& kv) {
    // With a limit of 300, an entry last used in frame 10 stays through frame 310 and goes in
    // frame 311. A negative limit acts as 0.
    bool idle = frame - kv.second.lastFrame > static_cast<uint64_t>(std::max(maxIdleFrames, 0));
    if (idle) bytes -= kv.second.bytes;
    return idle;
  });
}

// Frees the least recently used entries until `incoming` more bytes fit the budget, sparing the
// ones used in the current frame (the frame may still draw them).
template <class Map>
void EvictToFit(Map& entries, int64_t& bytes, int64_t budget, int64_t incoming, uint64_t frame) {
  while (bytes + incoming > budget) {
    auto oldest = entries.end();
    // Entries of zero bytes (texts that could not be drawn) are passed over: erasing them gains no
    // room and would let their warning repeat.
    for (auto it = entries.begin(); it != entries.end(); ++it)
      if (it->second.lastFrame < frame && it->second.bytes > 0 &&
          (oldest == entries.end() || it->second.lastFrame < oldest->second.lastFrame))
        oldest = it;
    // Only entries of this frame or of zero bytes are left, so the budget is exceeded for now. One
    // 4096 x 4096 raster takes 64 MiB and ends here under the default 40 MiB.
    if (oldest == entries.end()) return;
    bytes -= oldest->second.bytes;
    entries.erase(oldest);
  }
}

// Keeps `tex`, made from `surface`, as the entry `key` drawn in `frame`, counting its bytes.
template <class Map>
CachedTexture* Keep(Map& entries, int64_t& bytes, const std::string& key, TexturePtr tex,
                    const SDL_Surface& surface, uint64_t frame) {
  auto& e = entries[key];
  e.tex = CachedTexture{};
  e.tex.texture = tex.get();
  e.tex.width = surface.w;
  e.tex.height = surface.h;
  e.owner = std::move(tex);
  e.bytes = Bytes(surface.w, surface.h);
  e.lastFrame = frame;
  bytes += e.bytes;
  return &e.tex;
}

}  // namespace

int PictureBucket(float neededPx, int capPx) {
  int cap = std::clamp(capPx, 32, kMaxPictureRaster);
  // Written as a negation so that NaN takes this exit too.
  if (!(neededPx > 0.0f)) return 32;
  // Half a pixel of slack: a size that sits on a step (a turning sprite's rounding noise around
  // 384 px) stays in one class instead of flickering between two textures.
  float px = std::min(neededPx, static_cast<float>(cap)) - 0.5f;
  // 384.3 px gives 383.8, twelve steps of 32, so 384; 385 px gives 416. 1100 px uses steps of 128
  // and gives 1152.
  int step = px <= 1024.0f ? 32 : px <= 2048.0f ? 128 : 256;
  int bucket = static_cast<int>(std::ceil(px / static_cast<float>(step))) * step;
  // Rounding up can pass a cap that is no multiple of the step: 2000 px under a cap of 1000 rounds
  // to 1024 and is cut to 1000.
  return std::clamp(bucket, 32, cap);
}

int TextBucket(float pixelSize) {
  if (!(pixelSize > 0.0f)) return 1;
  if (pixelSize <= 24.0f) return std::max(1, static_cast<int>(std::ceil(pixelSize - 0.05f)));
  // 30 px becomes 32. The slack of 0.05 keeps 24.03 px at 24 instead of jumping to 28.
  int px = static_cast<int>(std::ceil((std::min(pixelSize, 512.0f) - 0.05f) / 4.0f)) * 4;
  return std::min(px, 512);
}

int TextWrapPixels(float width, float fontSize, int bucket) {
  if (!(width > 0.0f) || !(fontSize > 0.0f) || bucket <= 0) return 0;
  return std::max(0, static_cast<int>(std::floor(width * static_cast<float>(bucket) / fontSize)));
}

namespace {

// What follows `attribute` (its name, an equals sign and the opening quote) in the root <svg>
// element, up to that element's end; none without it.
std::optional<std::string_view> RootAttribute(std::string_view svg, std::string_view attribute) {
  const size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const std::string_view root = svg.substr(open, svg.find('>', open) - open);
  const size_t at = root.find(attribute);
  if (at == std::string_view::npos) return std::nullopt;
  return root.substr(at + attribute.size());
}

}  // namespace

int PictureRasterMax(std::string_view svg) {
  const std::optional<std::string_view> value = RootAttribute(svg, "data-raster-max=\"");
  if (!value) return kMaxPictureRaster;
  int px = 0;
  const char* last = value->data() + value->size();
  auto [end, error] = std::from_chars(value->data(), last, px);
  if (error != std::errc() || end == last || *end != '"' || px < 32) return kMaxPictureRaster;
  return std::min(px, kMaxPictureRaster);
}

std::optional<SliceBorders> PictureSlices(std::string_view svg) {
  const std::optional<std::string_view> value = RootAttribute(svg, " data-slice=\"");
  if (!value) return std::nullopt;
  const char* p = value->data();
  const char* last = p + value->size();
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (float& x : v) {
    while (p != last && *p == ' ')
      ++p;
    auto [end, error] = engine::FromChars(p, last, x);
    if (error != std::errc() || !std::isfinite(x) || x < 0.0f) return std::nullopt;
    p = end;
  }
  while (p != last && *p == ' ')
    ++p;
  if (p == last || *p != '"') return std::nullopt;
  return SliceBorders{v[0], v[1], v[2], v[3]};
}

SDL_Surface* CompactSlices(SDL_Surface* full, const SliceBorders& texels) {
  if (!full || full->w <= 0 || full->h <= 0) return nullptr;
  // The source column (or row) of each one kept: the border's whole, then the middle's spread
  // from its first to its last, so that each meets the border beside it without a step.
  auto pick = [](int size, float near, float far) {
    const int a = std::clamp(static_cast<int>(near), 0, size);
    const int b = std::clamp(static_cast<int>(far), 0, size - a);
    const int middle = size - a - b;
    const int keep = std::min(middle, kSliceMiddleTexels);
    std::vector<int> from;
    from.reserve(static_cast<size_t>(a + keep + b));
    for (int i = 0; i < a; ++i)
      from.push_back(i);
    for (int i = 0; i < keep; ++i)
      from.push_back(a + (keep == 1 ? middle / 2 : i * (middle - 1) / (keep - 1)));
    for (int i = size - b; i < size; ++i)
      from.push_back(i);
    return from;
  };
  const std::vector<int> cols = pick(full->w, texels.left, texels.right);
  const std::vector<int> rows = pick(full->h, texels.top, texels.bottom);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(cols.size()), static_cast<int>(rows.size()), 32, full->format->format);
  if (!out) return nullptr;
  const int bpp = full->format->BytesPerPixel;
  if (out->format->BytesPerPixel != bpp || SDL_LockSurface(full) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  SDL_LockSurface(out);
  for (size_t y = 0; y < rows.size(); ++y) {
    const auto* src = static_cast<const Uint8*>(full->pixels) + rows[y] * full->pitch;
    auto* dst = static_cast<Uint8*>(out->pixels) + static_cast<int>(y) * out->pitch;
    for (size_t x = 0; x < cols.size(); ++x)
      std::memcpy(dst + static_cast<int>(x) * bpp, src + cols[x] * bpp, static_cast<size_t>(bpp));
  }
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(full);
  return out;
}

void PictureCache::SetRasterCap(int px) {
  _cap = std::clamp(px, 32, kMaxPictureRaster);
}

PictureCache::Source* PictureCache::Load(const std::string& path) {
  if (auto it = _sources.find(path); it != _sources.end()) return &it->second;
  auto size = engine::Resources::LoadPictureSize(path);
  auto file = engine::Resources::Resolve(path, ".svg");
  std::error_code ec;
  const uintmax_t bytes = file ? std::filesystem::file_size(*file, ec) : 0;
  std::string svg;
  if (path != engine::kBuiltInPicture) {
    // A broken or oversized picture is drawn as the built-in shape, never as nothing: one line.
    if (file && !ec && bytes > engine::kMaxPictureBytes) {
      engine::Log::Warning("Picture \"" + path + "\" is " + std::to_string(bytes) +
                           " bytes, more than " + std::to_string(engine::kMaxPictureBytes) +
                           "; drawn as the built-in shape");
    } else if (!size || size->width <= 0 || size->height <= 0) {
      engine::Log::Warning("Picture \"" + path + "\": no SVG with a size under " +
                           engine::Resources::Root() + "; drawn as the built-in shape");
    } else {
      std::ifstream in(file ? *file : std::string(), std::ios::binary);
      std::ostringstream ss;
      if (file && in) ss << in.rdbuf();
      svg = ss.str();
      if (svg.empty())
        engine::Log::Warning("Picture \"" + path +
                             "\" cannot be read; drawn as the built-in shape");
    }
  }
  Source& src = _sources[path];
  const bool sized = size && size->width > 0 && size->height > 0;
  src.width = static_cast<float>(sized ? size->width : engine::kBuiltInPictureSide);
  src.height = static_cast<float>(sized ? size->height : engine::kBuiltInPictureSide);
  src.svg = svg.empty() ? engine::BuiltInPictureSvg(src.width, src.height) : std::move(svg);
  src.rasterMax = PictureRasterMax(src.svg);
  src.slices = PictureSlices(src.svg);
  if (src.slices && (src.slices->left + src.slices->right >= src.width ||
                     src.slices->top + src.slices->bottom >= src.height)) {
    engine::Log::Warning("Picture \"" + path + "\": its slices leave no middle; drawn whole");
    src.slices.reset();
  }
  return &src;
}

// The raster size, in pixels, of a picture iw x ih at size class `bucket`.
void RasterSize(float iw, float ih, int bucket, int& w, int& h) {
  float fit = static_cast<float>(bucket) / std::max(iw, ih);
  w = std::max(1, static_cast<int>(std::lround(iw * fit)));
  h = std::max(1, static_cast<int>(std::lround(ih * fit)));
}

// The picture rasterised at w x h, made compact if it has `texels` borders (the whole raster is
// freed at once).
SDL_Surface* Rasterise(const std::string& svg, int w, int h, const SliceBorders* texels) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  // In the order of the window's pixels (x, r, g, b from the top byte down), so the software
  // renderer blends a picture into the window without turning every pixel's bytes around.
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
      SDL_FreeSurface(surface);
      surface = argb;
    }
  }
  if (!surface || !texels) return surface;
  SDL_Surface* compact = CompactSlices(surface, *texels);
  SDL_FreeSurface(surface);
  return compact;
}

namespace {

// The bytes of a w x h raster, made compact if it has `texels` borders.
int64_t RasterBytes(int w, int h, const SliceBorders* texels) {
  if (!texels) return Bytes(w, h);
  auto kept = [](int size, float near, float far) {
    const int borders = static_cast<int>(near) + static_cast<int>(far);
    return std::min(size, borders + kSliceMiddleTexels);
  };
  return Bytes(kept(w, texels->left, texels->right), kept(h, texels->top, texels->bottom));
}

}  // namespace

std::optional<PictureCache::Compact> PictureCache::CompactFor(const Source& src, int w, int h,
                                                              bool whole) {
  if (whole || !src.slices) return std::nullopt;
  const SliceBorders& u = *src.slices;
  // Whole texels, leaving at least one of the middle on each axis.
  auto pair = [](float near, float far, float unitTexels, int size, float& outNear, float& outFar) {
    float a = std::round(near * unitTexels), b = std::round(far * unitTexels);
    const float room = static_cast<float>(std::max(size - 1, 0));
    if (a + b > room) {
      a = std::floor(a * room / (a + b));
      b = room - a;
    }
    outNear = a;
    outFar = b;
  };
  Compact c;
  c.texelsPerUnit = static_cast<float>(std::max(w, h)) / std::max(src.width, src.height);
  pair(u.left, u.right, c.texelsPerUnit, w, c.texels.left, c.texels.right);
  pair(u.top, u.bottom, c.texelsPerUnit, h, c.texels.top, c.texels.bottom);
  return c;
}

const CachedTexture* PictureCache::Insert(const std::string& key, SurfacePtr surface,
                                          const Source& src,
                                          const std::optional<Compact>& compact) {
  EvictToFit(_entries, _bytes, _budget, Bytes(surface->w, surface->h), _frame);
  TexturePtr tex =
      _readable ? ToReadableTexture(_renderer, surface.get()) : ToTexture(_renderer, surface.get());
  if (!tex) return nullptr;
  ++_rasterised;
  CachedTexture* kept = Keep(_entries, _bytes, key, std::move(tex), *surface, _frame);
  if (compact) {
    kept->sliced = true;
    kept->pictureWidth = src.width;
    kept->pictureHeight = src.height;
    kept->texelsPerUnit = compact->texelsPerUnit;
    kept->texels = compact->texels;
  }
  return kept;
}

const CachedTexture* PictureCache::Held(const std::string& path, int bucket) {
  _heldKey.assign(path).append(1, '#').append(std::to_string(bucket));
  auto it = _entries.find(_heldKey);
  if (it == _entries.end()) return nullptr;
  it->second.lastFrame = _frame;
  return &it->second.tex;
}

int PictureCache::BucketFor(const Source& src, float drawWidth, float drawHeight,
                            bool whole) const {
  // The scale that covers the drawn size on both axes, as the longest side of the raster; for a
  // sliced picture the scale its corners are drawn at (the smaller), as its middle stretches.
  const float sx = std::fabs(drawWidth) / src.width, sy = std::fabs(drawHeight) / src.height;
  const float scale = src.slices && !whole ? std::min(sx, sy) : std::max(sx, sy);
  return PictureBucket(scale * std::max(src.width, src.height), std::min(_cap, src.rasterMax));
}

int PictureCache::ExactFor(const Source& src, float drawWidth, float drawHeight) const {
  const float scale =
      std::max(std::fabs(drawWidth) / src.width, std::fabs(drawHeight) / src.height);
  const float px = scale * std::max(src.width, src.height);
  const int cap = std::min(_cap, src.rasterMax);
  if (!(px >= 1.0f)) return 1;
  return px >= static_cast<float>(cap) ? cap : static_cast<int>(std::lround(px));
}

bool PictureCache::Steady(const std::string& path, int px) {
  _drawnKey.assign(path).append(1, '#').append(std::to_string(px));
  auto it = _drawn.find(_drawnKey);
  if (it == _drawn.end()) {
    _drawn.emplace(_drawnKey, Drawn{_frame, _frame});
    return kSteadyFrames == 0;
  }
  Drawn& d = it->second;
  if (d.last + 1 < _frame) d.since = _frame;  // drawn again after a break: a new run
  d.last = _frame;
  return _frame - d.since >= kSteadyFrames;
}

const CachedTexture* PictureCache::Get(const std::string& path, float drawWidth, float drawHeight,
                                       bool whole) {
  if (path.empty() || _failed.count(path)) return nullptr;
  Source* src = Load(path);
  if (!src) return nullptr;
  // Only a sliced picture has a whole raster apart from its usual one; it is rare (a fill), so
  // it is always made at once and does not count as the size shown.
  whole = whole && src->slices;
  int bucket = BucketFor(*src, drawWidth, drawHeight, whole);
  if (!src->slices) {
    const int exact = ExactFor(*src, drawWidth, drawHeight);
    if (exact != bucket && Steady(path, exact)) bucket = exact;
  }
  // Into the kept string: a lookup of a picture already drawn allocates nothing (the number's own
  // string fits in the string object).
  std::string& key = _key;
  key.assign(path).append(whole ? "#w" : "#").append(std::to_string(bucket));
  if (auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastFrame = _frame;
    if (!whole) src->shownBucket = bucket;
    return &it->second.tex;
  }
  if (_failedSizes.count(key)) return nullptr;
  if (_background && !whole && src->shownBucket != 0) {
    if (const CachedTexture* held = Held(path, src->shownBucket)) {
      Queue(path, *src, bucket);
      return held;
    }
  }
  if (_background && !whole && src->pendingBucket == bucket) {
    // Nothing of it to draw yet, and this very raster under way (prewarmed): that one, rather
    // than a second made here.
    AwaitPending(path);
    if (auto it = _entries.find(key); it != _entries.end()) {
      it->second.lastFrame = _frame;
      src->shownBucket = bucket;
      return &it->second.tex;
    }
  }

  int w = 0, h = 0;
  RasterSize(src->width, src->height, bucket, w, h);
  std::optional<Compact> compact = CompactFor(*src, w, h, whole);
  const SliceBorders* texels = compact ? &compact->texels : nullptr;
  EvictToFit(_entries, _bytes, _budget, RasterBytes(w, h, texels), _frame);
  const auto start = std::chrono::steady_clock::now();
  SurfacePtr surface(Rasterise(src->svg, w, h, texels));
  ++_made;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (src->pendingBucket == 0 && OverBudget(path, *src, seconds)) {
    // Made again as the built-in shape, which is quick (and has no slices).
    compact.reset();
    surface.reset(Rasterise(src->svg, w, h, nullptr));
    ++_made;
  }
  const CachedTexture* tex = surface ? Insert(key, std::move(surface), *src, compact) : nullptr;
  if (!tex) {
    engine::Log::Warning("Picture \"" + path + "\" cannot be drawn at " + std::to_string(w) + "x" +
                         std::to_string(h) + " px: " + SDL_GetError());
    _failedSizes.insert(key);
    return nullptr;
  }
  if (!whole) src->shownBucket = bucket;
  return tex;
}

void PictureCache::Prewarm(const std::string& path, float drawWidth, float drawHeight) {
  if (!_background || path.empty() || _failed.count(path)) return;
  Source* src = Load(path);
  if (!src) return;
  const int bucket = BucketFor(*src, drawWidth, drawHeight, false);
  if (src->pendingBucket != 0 || Held(path, bucket)) return;
  if (_failedSizes.count(_heldKey)) return;  // Held left the key of this size there
  Queue(path, *src, bucket);
}

void PictureCache::EndFrame(int maxIdleFrames) {
  CollectBackgroundRasters();
  // Kept a while after the last draw, so a picture that blinks out now and then is not a new
  // entry each time it comes back.
  const uint64_t forget = static_cast<uint64_t>(std::max(maxIdleFrames, 0));
  std::erase_if(_drawn, [&](const auto& kv) { return kv.second.last + forget < _frame; });
  EvictIdle(_entries, _bytes, _frame, maxIdleFrames);
  EvictToFit(_entries, _bytes, _budget, 0, _frame);
  ++_frame;
}

void PictureCache::Clear() {
  _entries.clear();
  _drawn.clear();
  _bytes = 0;
  for (auto& kv : _sources)
    kv.second.shownBucket = 0;
}

const CachedTexture* TextCache::Get(const std::string& text, bool bold, int pixelSize, int align,
                                    int wrapPixels) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  wrapPixels = std::max(wrapPixels, 0);
  // A wrapping text's key carries its width; the others keep their short keys (no allocation
  // for a short text drawn every frame).
  std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(align) +
                    (wrapPixels > 0 ? 'w' + std::to_string(wrapPixels) : std::string()) + '|' +
                    text;
  if (auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastFrame = _frame;
    return it->second.tex.texture ? &it->second.tex : nullptr;
  }
  TTF_Font* font = _fonts.Face(bold, pixelSize);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  SurfacePtr surface;
  if (wrapPixels > 0 || text.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, align);
    surface.reset(
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapPixels)));
  } else {
    surface.reset(TTF_RenderUTF8_Blended(font, text.c_str(), white));
  }
  if (surface) EvictToFit(_entries, _bytes, _budget, Bytes(surface->w, surface->h), _frame);
  TexturePtr tex = !surface    ? nullptr
                   : _readable ? ToReadableTexture(_renderer, surface.get())
                               : ToTexture(_renderer, surface.get());
  if (!tex) {
    // Kept as an empty entry, so a text that cannot be drawn is reported once while it shows.
    engine::Log::Warning("Cannot draw the text \"" + text + "\": " + SDL_GetError());
    _entries[key].lastFrame = _frame;
    return nullptr;
  }
  ++_rasterised;
  return Keep(_entries, _bytes, key, std::move(tex), *surface, _frame);
}

void TextCache::EndFrame(int maxIdleFrames) {
  EvictIdle(_entries, _bytes, _frame, maxIdleFrames);
  EvictToFit(_entries, _bytes, _budget, 0, _frame);
  ++_frame;
}

void TextCache::Clear() {
  _entries.clear();
  _bytes = 0;
}

}  // namespace platform::sdl
