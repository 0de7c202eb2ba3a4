// A translucent fill blended straight into the window's own pixels, for SDL's software renderer.
//
// SDL's software renderer blends a filled rectangle one pixel at a time; a full-screen dim behind
// a panel costs it milliseconds a frame at phone sizes. BlendFillWindow gives the very same
// pixels (SDL's own rounding: each channel becomes d * (255 - a) / 255 + c * a / 255, in whole
// numbers) four pixels at a time.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Blends `rect` (in the renderer's viewport, as SDL_RenderFillRect takes it) in `c` over what the
// renderer has drawn so far, inside the viewport and the clip, like SDL_RenderFillRect with
// SDL_BLENDMODE_BLEND. Runs SDL's queue first. Returns false, having drawn nothing, where it does
// not apply: not a software renderer drawing into its window's surface, a render target or a
// scale set, or a surface format other than 32-bit RGB with or without alpha.
bool BlendFillWindow(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color c);

// The blend itself over `w` pixels of one row: 32-bit pixels, blue in the lowest byte. With
// `keepAlpha` the top byte is blended as alpha (ARGB8888), else it is written 0 (RGB888), as SDL
// does.
void BlendFillRow(uint32_t* row, int w, SDL_Color c, bool keepAlpha);

}  // namespace platform::sdl
