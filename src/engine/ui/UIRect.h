// The rectangle of a UI element and how it is laid out inside its parent.
//
// Sizes and positions are canvas units (see UICanvas.h). The element's rectangle is placed by
// anchors: anchorMin and anchorMax are points of the parent's rectangle (0..1 on each axis,
// (0, 0) = its bottom-left). When both are the same point the element keeps its own size
// (sizeDelta); when they differ on an axis the element stretches with the parent on that axis
// and sizeDelta is added to the anchored span (so (0, 0) fills it, (-40, 0) leaves 20 each side).
// anchoredPosition is the offset of the pivot from the anchors' reference point (the point of the
// anchor span at the pivot's fraction).
//
// Layout writes the object's local position, and only at these moments: when the UIRect becomes
// enabled, when its canvas changes size, and when ForceLayout() is called. Between them the
// transform is free, so tweens and code that move a UI object keep working. An element is laid
// out only when its parent object holds a UIRect or a Canvas; elsewhere its transform is left as
// it is and its parent counts as a zero-size rectangle.
//
// Outside a scene or template build a component wakes (and lays itself out) inside AddComponent,
// before its fields are set: set the fields, then call ForceLayout().
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// An axis-aligned rectangle: its bottom-left corner and its size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside.
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

class UIRect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  // The size, plus the anchored span of the parent on stretched axes.
  Vector2 sizeDelta{100.0f, 100.0f};
  // The point of the rectangle (0..1 each, (0.5, 0.5) = centre) the object's position is at.
  Vector2 pivot{0.5f, 0.5f};

  // The rectangle in the object's own space (the pivot is at the origin). Computed from the
  // parents' current sizes on every call. On the object of a root Canvas it is the canvas.
  Rect rect() const;
  float width() const { return rect().width; }
  float height() const { return rect().height; }
  // Sets sizeDelta so that the rectangle is `size` wide (or high) with the current anchors. The
  // children are not laid out again until the next layout moment.
  void SetSizeWithCurrentAnchors(bool horizontal, float size);

  // Lays out this element and every UIRect below it (inactive ones too), parents first.
  void ForceLayout();
  // Lays out every UIRect below `parent` (not `parent` itself), parents first.
  static void LayoutChildren(Transform& parent);

  // The corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> WorldCorners() const;
  // Whether a world point is inside the rectangle, with the transform's rotation and scale. A
  // rectangle scaled to nothing contains no point.
  bool ContainsWorldPoint(Vector2 world) const;
  // Whether a screen point (pixels, origin at the bottom-left) is inside, through the root
  // canvas above; false when the element is under no canvas.
  bool ContainsScreenPoint(Vector2 pixels) const;

  void OnEnable() override;

 private:
  // The size of the rectangle this element is anchored in, or (0, 0) without one.
  Vector2 ParentSize() const;
  // Writes the local position from the parent's rectangle; false when there is no parent rect.
  bool ApplyLayout();
};

}  // namespace engine
