#include "engine/ui/UICanvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ports/Platform.h"

namespace engine {

void Canvas::SetCameraView(Vector2 center, float worldHeight) {
  _pinnedView = true;
  _viewCenter = center;
  _viewHeight = worldHeight;
}

void Canvas::LookUp() const {
  // Asked every frame by the refresh, the input and the renderer: looked up again only when an
  // object moved in the tree or a component came or went.
  const uint64_t hierarchy = Transform::HierarchyVersion();
  const uint64_t components = Engine::Get().ComponentsVersion();
  if (_lookupKnown && _lookupHierarchy == hierarchy && _lookupComponents == components) return;
  _root = true;
  for (GameObject* g = gameObject()->ParentObject(); g && _root; g = g->ParentObject())
    if (g->GetComponent<Canvas>()) _root = false;
  _ownRect = gameObject()->GetComponent<UIRect>();
  _lookupHierarchy = hierarchy;
  _lookupComponents = components;
  _lookupKnown = true;
}

bool Canvas::IsRootCanvas() const {
  LookUp();
  return _root;
}

void Canvas::RootsInDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  Engine::Get().ForEachObjectOfType<Canvas>([&out](Canvas* c) {
    if (c->enabled() && c->IsRootCanvas()) out.push_back(c);
  });
  // An insertion sort keeps equal orders in creation order and, unlike std::stable_sort, needs no
  // buffer (there are a handful of root canvases).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
      std::swap(out[j - 1], out[j]);
}

Canvas* Canvas::RootOf(const GameObject* go) {
  Canvas* found = nullptr;
  for (; go; go = go->ParentObject())
    if (auto* c = go->GetComponent<Canvas>()) found = c;
  return found;
}

Rect Canvas::rect() const {
  return {-_size.x * 0.5f, -_size.y * 0.5f, _size.x, _size.y};
}

void Canvas::Refresh() {
  if (!IsRootCanvas()) return;

  int w = Screen::width();
  int h = Screen::height();
  if (w > 0 && h > 0) {
    Vector2 screen{static_cast<float>(w), static_cast<float>(h)};
    float sx = screen.x / std::max(referenceResolution.x, 1.0f);
    float sy = screen.y / std::max(referenceResolution.y, 1.0f);
    switch (scaleMode) {
      case ScaleMode::Fit:
        _scale = std::min(sx, sy);
        break;
      case ScaleMode::MatchWidth:
        _scale = sx;
        break;
      case ScaleMode::MatchHeight:
        _scale = sy;
        break;
    }
    _screen = screen;
    _size = screen / _scale;
  }

  Vector2 center;
  float worldHeight = _size.y;
  if (_pinnedView) {
    center = _viewCenter;
    worldHeight = _viewHeight;
  } else if (Camera* cam = worldCamera ? worldCamera.Get() : Camera::main()) {
    center = cam->transform().position();
    worldHeight = 2.0f * cam->orthographicSize;
  }
  _worldPerUnit = worldHeight / _size.y;

  Transform& t = transform();
  t.SetPosition(center);
  Vector2 parentScale = t.Parent() ? t.Parent()->lossyScale() : Vector2{1.0f, 1.0f};
  t.SetLocalScale({parentScale.x != 0.0f ? _worldPerUnit / parentScale.x : _worldPerUnit,
                   parentScale.y != 0.0f ? _worldPerUnit / parentScale.y : _worldPerUnit});

  // Code that reads the root rectangle's sizeDelta directly sees the canvas too.
  LookUp();
  if (_ownRect) _ownRect->sizeDelta = _size;

  if (!_laidOut || _laidOutSize != _size) {
    _laidOut = true;
    _laidOutSize = _size;
    UIRect::LayoutChildren(t);
  }
}

Vector2 Canvas::CanvasToWorld(Vector2 canvasPoint) const {
  return transform().TransformPoint(canvasPoint);
}

Vector2 Canvas::WorldToCanvas(Vector2 world) const {
  return transform().InverseTransformPoint(world);
}

Vector2 Canvas::ScreenToCanvas(Vector2 pixels) const {
  return (pixels - _screen * 0.5f) / _scale;
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
  return canvasPoint * _scale + _screen * 0.5f;
}

void Canvas::OnEnable() {
  _laidOut = false;
  Ref<Canvas> self = this;
  // Cameras and tweens have moved by the tweens phase; the renderer reads the canvas after it.
  _hookId = Engine::Get().AddFrameHook(FramePhase::Tweens, [self] {
    if (Canvas* c = self.Get()) c->Refresh();
  });
  Refresh();
}

void Canvas::OnDisable() {
  if (Engine* e = Engine::Current()) e->RemoveFrameHook(_hookId);
  _hookId = 0;
}

}  // namespace engine
