/*
 * Turns anchors, pivot and sizeDelta into a rectangle and a local position. Sizes are pulled:
 * rect() asks the parent's rectangle, which asks its own parent, up to a root canvas or an object
 * with neither component, and nothing is cached. Positions are pushed: ApplyLayout writes one, and
 * LayoutChildren repeats that down the tree.
 */
#include "engine/ui/UIRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICanvas.h"

namespace engine {

namespace {

// A root canvas sizes itself; its own UIRect (if any) only mirrors that.
Canvas* RootCanvasOn(const GameObject* go) {
  Canvas* canvas = go ? go->GetComponent<Canvas>() : nullptr;
  return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

// The rectangle the children of `go` are anchored in, in go's local space.
bool ChildAreaOf(const GameObject* go, Rect* out) {
  if (!go) return false;
  if (Canvas* canvas = RootCanvasOn(go)) {
    *out = canvas->rect();
    return true;
  }
  if (auto* r = go->GetComponent<UIRect>()) {
    *out = r->rect();
    return true;
  }
  return false;
}

}  // namespace

Rect UIRect::rect() const {
  if (Canvas* canvas = RootCanvasOn(gameObject())) return canvas->rect();
  // Anchors 0 and 1 in a parent 400 wide with sizeDelta.x -40 give a width of 360; with pivot 0.5
  // the rectangle then starts at x = -180.
  Vector2 size = Vector2::Scale(anchorMax - anchorMin, ParentSize()) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 UIRect::ParentSize() const {
  Rect area;
  if (!gameObject() || !ChildAreaOf(gameObject()->ParentObject(), &area)) return {};
  return area.size();
}

void UIRect::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  Vector2 span = Vector2::Scale(anchorMax - anchorMin, ParentSize());
  if (horizontal) {
    // Solves rect()'s size formula for sizeDelta: 300 wide over a 400 span stores -100.
    sizeDelta.x = size - span.x;
  } else {
    sizeDelta.y = size - span.y;
  }
}

bool UIRect::ApplyLayout() {
  if (RootCanvasOn(gameObject())) return false;
  Rect area;
  if (!ChildAreaOf(gameObject()->ParentObject(), &area)) return false;
  Vector2 lo = area.min() + Vector2::Scale(anchorMin, area.size());
  Vector2 hi = area.min() + Vector2::Scale(anchorMax, area.size());
  // For a parent spanning -200..200 and anchors 0.25 and 0.75, lo is -100 and hi is 100; pivot 0
  // picks -100, pivot 0.5 picks 0.
  Vector2 reference = lo + Vector2::Scale(hi - lo, pivot);
  transform().SetLocalPosition(reference + anchoredPosition);
  return true;
}

void UIRect::LayoutChildren(Transform& parent) {
  for (Transform* child : parent.Children()) {
    // A disabled UIRect keeps its position, but the walk still goes on below it.
    if (auto* r = child->gameObject()->GetComponent<UIRect>(); r && r->enabled()) r->ApplyLayout();
    LayoutChildren(*child);
  }
}

void UIRect::ForceLayout() {
  ApplyLayout();
  LayoutChildren(transform());
}

void UIRect::OnEnable() {
  ForceLayout();
}

std::array<Vector2, 4> UIRect::WorldCorners() const {
  Affine2 m = transform().LocalToWorld();
  Rect r = rect();
  return {m.Apply(r.min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.max()),
          m.Apply({r.x + r.width, r.y})};
}

bool UIRect::ContainsWorldPoint(Vector2 world) const {
  Affine2 m = transform().LocalToWorld();
  // Affine2::Inverse answers a flat matrix with the identity, which would make a popup scaled to
  // nothing catch taps at its full size.
  if (!(std::fabs(m.a * m.d - m.b * m.c) > 0.0f)) return false;
  // Taking the point into local space lets a plain axis-aligned test serve a rotated element.
  return rect().Contains(m.Inverse().Apply(world));
}

bool UIRect::ContainsScreenPoint(Vector2 pixels) const {
  Canvas* canvas = Canvas::RootOf(gameObject());
  return canvas && ContainsWorldPoint(canvas->ScreenToWorld(pixels));
}

}  // namespace engine
