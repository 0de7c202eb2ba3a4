/*
 * Copies the renderer's unpresented frame into a block of RGBA bytes and saves such a block as a
 * PNG. A failed read comes back with no bytes, which the writer refuses, so the two can be chained
 * without a check between them. The capture class only forwards to the app.
 */
#include "platform/sdl/SdlCapture.h"

#include <SDL_image.h>

#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "platform/sdl/SdlApp.h"

namespace platform::sdl {

SDL_Color Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows follow each other without padding, four bytes a pixel: in a picture 10 wide, (3, 2)
  // starts at byte (2 * 10 + 3) * 4 = 92.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Pixels ReadPixels(SDL_Renderer* renderer) {
  Pixels out;
  if (!renderer) return out;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return out;
  // SDL reads within the viewport: make it the whole window.
  SDL_RenderSetViewport(renderer, nullptr);
  out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) !=
      0) {
    engine::Log::Warning(std::string("Cannot read the screen: ") + SDL_GetError());
    out.rgba.clear();
    return out;
  }
  // The size is set only after a successful read, so a failed one stays 0 by 0 and At answers
  // transparent black everywhere.
  out.width = w;
  out.height = h;
  return out;
}

bool WritePng(const Pixels& pixels, const std::string& path) {
  if (pixels.rgba.empty()) return false;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // ec keeps this from throwing; a folder that could not be made shows up as a failed save below.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // SDL only reads the bytes here, but its signature wants them writable.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()),
                                                        pixels.width, pixels.height, 32,
                                                        pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    engine::Log::Warning("Cannot write the screenshot " + path + ": " + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlCapture::CapturePng(const std::string& path) {
  return _app.CapturePng(path);
}

}  // namespace platform::sdl
