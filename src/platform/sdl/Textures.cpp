#include "platform/sdl/Textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform::sdl {

namespace {

TexturePtr ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  TexturePtr tex(SDL_CreateTextureFromSurface(renderer, surface));
  if (tex) SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  return tex;
}

template <class Map>
void Evict(Map& entries, uint64_t frame, int maxIdleFrames) {
  std::erase_if(entries, [&](const auto& kv) {
    return frame - kv.second.lastFrame > static_cast<uint64_t>(std::max(maxIdleFrames, 0));
  });
}

}  // namespace

int PictureBucket(float neededPx) {
  if (!(neededPx > 0.0f)) return 32;
  // Half a pixel of slack: a size that sits on a step (a turning sprite's rounding noise around
  // 384 px) stays in one bucket instead of flickering between two textures.
  int px = static_cast<int>(std::ceil((std::min(neededPx, 4096.0f) - 0.5f) / 32.0f)) * 32;
  return std::clamp(px, 32, 4096);
}

int TextBucket(float pixelSize) {
  if (!(pixelSize > 0.0f)) return 1;
  if (pixelSize <= 24.0f) return std::max(1, static_cast<int>(std::ceil(pixelSize - 0.05f)));
  int px = static_cast<int>(std::ceil((std::min(pixelSize, 512.0f) - 0.05f) / 4.0f)) * 4;
  return std::min(px, 512);
}

const CachedTexture* PictureCache::Get(const std::string& path, float drawWidth, float drawHeight) {
  if (path.empty() || _failed.count(path)) return nullptr;
  auto size = engine::Resources::LoadPictureSize(path);
  if (!size || size->width <= 0 || size->height <= 0) {
    engine::Log::Warning("Picture \"" + path + "\": no SVG with a size under " +
                         engine::Resources::Root());
    _failed.insert(path);
    return nullptr;
  }
  // The scale that covers the drawn size on both axes, as the longest side of the raster.
  float iw = static_cast<float>(size->width), ih = static_cast<float>(size->height);
  float scale = std::max(std::fabs(drawWidth) / iw, std::fabs(drawHeight) / ih);
  int bucket = PictureBucket(scale * std::max(iw, ih));
  std::string key = path + '#' + std::to_string(bucket);
  if (auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastFrame = _frame;
    return &it->second.tex;
  }

  auto text = _svg.find(path);
  if (text == _svg.end()) {
    auto file = engine::Resources::Resolve(path, ".svg");
    std::ifstream in(file ? *file : std::string(), std::ios::binary);
    if (!file || !in) {
      engine::Log::Warning("Picture \"" + path + "\" cannot be read");
      _failed.insert(path);
      return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = _svg.emplace(path, ss.str()).first;
  }
  float fit = static_cast<float>(bucket) / std::max(iw, ih);
  int w = std::max(1, static_cast<int>(std::lround(iw * fit)));
  int h = std::max(1, static_cast<int>(std::lround(ih * fit)));
  SDL_RWops* rw = SDL_RWFromConstMem(text->second.data(), static_cast<int>(text->second.size()));
  SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
  if (rw) SDL_RWclose(rw);
  TexturePtr tex = surface ? ToTexture(_renderer, surface.get()) : nullptr;
  if (!tex) {
    engine::Log::Warning("Picture \"" + path + "\" cannot be drawn: " + SDL_GetError());
    _failed.insert(path);
    return nullptr;
  }
  ++_rasterised;
  Entry& e = _entries[key];
  e.tex = {tex.get(), surface->w, surface->h};
  e.owner = std::move(tex);
  e.lastFrame = _frame;
  return &e.tex;
}

void PictureCache::EndFrame(int maxIdleFrames) {
  Evict(_entries, _frame, maxIdleFrames);
  ++_frame;
}

void PictureCache::Clear() {
  _entries.clear();
}

const CachedTexture* TextCache::Get(const std::string& text, bool bold, int pixelSize, int align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  std::string key =
      std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(align) + '|' + text;
  if (auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastFrame = _frame;
    return it->second.tex.texture ? &it->second.tex : nullptr;
  }
  TTF_Font* font = _fonts.Face(bold, pixelSize);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  SurfacePtr surface;
  if (text.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, align);
    surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0));
  } else {
    surface.reset(TTF_RenderUTF8_Blended(font, text.c_str(), white));
  }
  TexturePtr tex = surface ? ToTexture(_renderer, surface.get()) : nullptr;
  if (!tex) {
    // Kept as an empty entry, so a text that cannot be drawn is reported once while it shows.
    engine::Log::Warning("Cannot draw the text \"" + text + "\": " + SDL_GetError());
    _entries[key].lastFrame = _frame;
    return nullptr;
  }
  ++_rasterised;
  Entry& e = _entries[key];
  e.tex = {tex.get(), surface->w, surface->h};
  e.owner = std::move(tex);
  e.lastFrame = _frame;
  return &e.tex;
}

void TextCache::EndFrame(int maxIdleFrames) {
  Evict(_entries, _frame, maxIdleFrames);
  ++_frame;
}

}  // namespace platform::sdl
