// A cheap summary of everything the scene renderer (SceneRenderer.h) reads to make a picture: two
// frames with the same fingerprint draw the same picture, so the window may keep the one it shows
// instead of drawing and presenting it again (SdlApp's rest).
//
// Two frames draw the same picture when both hashes are equal. It covers, for every enabled
// component on an active object (the set and its order too): the object's world transform and
// whether it is going; sprites (picture, size, pivot, colour, order, mirroring); canvases (order,
// scale, size); rectangles; images (picture, colour, fill, mask); labels (text, colour, size,
// weight, alignment, wrapping); fade groups; pressed buttons; the main camera (size, background)
// and the focus ring's control. What it cannot follow from the scene data says so through `moving`:
// live particles, a text field being edited (its caret blinks on the clock). Anything the renderer
// starts to read must be added here as well.
#pragma once

#include <cstdint>

namespace platform::sdl {

struct SceneFingerprint {
  // Where things are and how big (transforms, rectangles, sizes, pictures, font sizes, canvas
  // scales, the camera's size) and which components take part: a change here can give pictures
  // and labels new sizes, whose rasters settle over the next drawn frames.
  uint64_t layout = 0;
  // How they look there: colours, alphas, fills, texts, pressed buttons, the focus ring.
  uint64_t look = 0;
  // Something on screen moves on its own, beyond what the hash sees: draw every frame.
  bool moving = false;
};

// The current engine's scenes (Engine::Current; a zero fingerprint without one). Allocates
// nothing.
SceneFingerprint TakeSceneFingerprint();

}  // namespace platform::sdl
