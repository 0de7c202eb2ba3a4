/*
 * Sizes a sprite from its picture file and works out the rectangle it covers: localBounds() places
 * it around the pivot, worldCorners() carries that through the object's matrix, and bounds() boxes
 * the result.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace engine {

Sprite Sprite::Load(std::string path, float pixelsPerUnit) {
  Sprite s;
  s.pixelsPerUnit = pixelsPerUnit;
  if (auto size = Resources::LoadPictureSize(path)) {
    s.width = size->width;
    s.height = size->height;
  } else {
    // Drawn as the built-in shape rather than not at all.
    Log::Warning("Sprite \"" + path + "\": no picture with a size under " + Resources::Root() +
                 "; drawn as the built-in shape");
    // Replaced only after the warning, which has to name the path that was asked for.
    path = kBuiltInPicture;
    s.width = s.height = kBuiltInPictureSide;
  }
  s.path = std::move(path);
  return s;
}

Bounds SpriteRenderer::localBounds() const {
  Vector2 size = sprite.worldSize();
  // The pivot is the local origin; flipping mirrors the picture about it.
  float left = -sprite.pivot.x * size.x;
  float right = left + size.x;
  if (flipX) {
    // With width 2 and pivot.x 0.25, -0.5..1.5 becomes -1.5..0.5; the old right edge is saved
    // before being overwritten.
    float mirroredLeft = -right;
    right = -left;
    left = mirroredLeft;
  }
  float bottom = -sprite.pivot.y * size.y;
  return Bounds::FromMinMax({left, bottom}, {right, bottom + size.y});
}

std::array<Vector2, 4> SpriteRenderer::worldCorners() const {
  Bounds local = localBounds();
  Vector2 lo = local.min(), hi = local.max();
  // Undoes the min/max ordering, so corner 0 stays the picture's own bottom-left, now on the
  // right.
  if (flipX) std::swap(lo.x, hi.x);
  Affine2 m = transform().LocalToWorld();
  return {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
}

Bounds SpriteRenderer::bounds() const {
  auto corners = worldCorners();
  // Starting from a corner, not zero, keeps the world origin out of the box.
  Vector2 lo = corners[0], hi = corners[0];
  for (Vector2 p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
