// Owning handles for SDL objects: every window, renderer, texture, surface, font and game
// controller lives in one of these, so it is freed exactly once, on every path.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace platform::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* w) const {
    if (w) SDL_DestroyWindow(w);
  }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const {
    if (r) SDL_DestroyRenderer(r);
  }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const {
    if (t) SDL_DestroyTexture(t);
  }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const {
    if (s) SDL_FreeSurface(s);
  }
};
struct FontDeleter {
  void operator()(TTF_Font* f) const {
    if (f) TTF_CloseFont(f);
  }
};
struct ControllerDeleter {
  void operator()(SDL_GameController* c) const {
    if (c) SDL_GameControllerClose(c);
  }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
using ControllerPtr = std::unique_ptr<SDL_GameController, ControllerDeleter>;

}  // namespace platform::sdl
