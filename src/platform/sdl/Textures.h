// Texture caches of the renderer: SVG pictures rasterised at the size they are drawn, and text
// lines rasterised at their pixel size. Sizes are rounded up to buckets so a picture that grows
// or shrinks reuses a few textures; textures nobody drew for a while are freed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// The longest side, in pixels, a picture is rasterised at to be drawn `neededPx` long: rounded
// up (with half a pixel of slack) to a step of 32 pixels, 32 at least and 4096 at most.
int PictureBucket(float neededPx);
// The pixel size a text line of `pixelSize` is rasterised at (then drawn scaled to the exact
// size): exact up to 24 px, then rounded up to a step of 4, at most 512.
int TextBucket(float pixelSize);

class PictureCache {
 public:
  explicit PictureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

  // The SVG picture at resource `path` (without extension), rasterised large enough to be
  // stretched over drawWidth x drawHeight pixels. nullptr when the picture is missing or cannot
  // be read (logged once per path).
  const CachedTexture* Get(const std::string& path, float drawWidth, float drawHeight);

  // Frees the textures not used in the last `maxIdleFrames` calls of EndFrame.
  void EndFrame(int maxIdleFrames = 300);
  void Clear();
  size_t size() const { return _entries.size(); }
  // Pictures rasterised so far (each size counts).
  int64_t rasterised() const { return _rasterised; }

 private:
  struct Entry {
    CachedTexture tex;
    TexturePtr owner;
    uint64_t lastFrame = 0;
  };
  SDL_Renderer* _renderer;
  std::unordered_map<std::string, Entry> _entries;    // by path and bucket
  std::unordered_map<std::string, std::string> _svg;  // file text by path
  std::unordered_set<std::string> _failed;            // paths that could not be read
  uint64_t _frame = 1;
  int64_t _rasterised = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Fonts& fonts) : _renderer(renderer), _fonts(fonts) {}

  // The text drawn white at `pixelSize` (an em in pixels) in the face asked for; lines split at
  // '\n', aligned by `align` (TTF_WRAPPED_ALIGN_*). The colour is applied when drawing. nullptr
  // for empty text or when no font is available.
  const CachedTexture* Get(const std::string& text, bool bold, int pixelSize, int align);

  void EndFrame(int maxIdleFrames = 120);
  void Clear() { _entries.clear(); }
  size_t size() const { return _entries.size(); }
  int64_t rasterised() const { return _rasterised; }

 private:
  struct Entry {
    CachedTexture tex;
    TexturePtr owner;
    uint64_t lastFrame = 0;
  };
  SDL_Renderer* _renderer;
  Fonts& _fonts;
  std::unordered_map<std::string, Entry> _entries;
  uint64_t _frame = 1;
  int64_t _rasterised = 0;
};

}  // namespace platform::sdl
