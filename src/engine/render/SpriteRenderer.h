// Draws a sprite at its object's pose. The engine keeps only the data; the SDL backend draws every
// visible renderer each frame, lower sortingOrder first.
#pragma once

#include <array>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// A world-space axis-aligned box.
struct Bounds {
  Vector2 center;
  Vector2 size;

  Vector2 min() const { return center - size * 0.5f; }
  Vector2 max() const { return center + size * 0.5f; }
  Vector2 extents() const { return size * 0.5f; }
  bool Contains(Vector2 p) const {
    Vector2 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }
  static Bounds FromMinMax(Vector2 lo, Vector2 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite s) : sprite(std::move(s)) {}

  Sprite sprite;
  // Tint; alpha is the opacity.
  Color color = Color::White();
  // Draw order among renderers: higher draws on top. Equal orders draw in creation order.
  int sortingOrder = 0;
  // Mirrors the picture left-right about its pivot.
  bool flipX = false;

  // Visibility is the component's enabled flag.
  bool visible() const { return enabled(); }
  void SetVisible(bool v) { SetEnabled(v); }

  // The sprite rectangle in the object's local space (units, relative to the pivot).
  Bounds localBounds() const;
  // The rectangle's corners in world space (bottom-left, bottom-right, top-right, top-left of
  // the unflipped picture), through the object's world matrix.
  std::array<Vector2, 4> worldCorners() const;
  // The world-space box around worldCorners(): it grows with rotation and lossyScale.
  Bounds bounds() const;
};

}  // namespace engine
