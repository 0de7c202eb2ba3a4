// A picture as the renderer sees it: which SVG to draw, its size in pixels, how many pixels make
// one world unit, and the point (0..1 of the picture, (0, 0) = bottom-left) that sits on the
// object's position. Plain data, copied freely.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
  std::string path;  // resource path of the SVG, without extension
  int width = 0;     // pixels
  int height = 0;    // pixels
  float pixelsPerUnit = 100.0f;
  Vector2 pivot{0.5f, 0.5f};

  // The sprite for the SVG at `path` (see Resources), sized from the picture's width and height.
  // A missing or sizeless picture gives size 0 and a warning line; it never fails otherwise.
  static Sprite Load(std::string path, float pixelsPerUnit = 100.0f);

  // Size in world units before any transform; (0, 0) when pixelsPerUnit is not positive.
  Vector2 worldSize() const {
    if (pixelsPerUnit <= 0.0f) return {};
    return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
  }
};

}  // namespace engine
