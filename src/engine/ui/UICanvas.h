// The root of a UI tree. It fixes the size of the UI in canvas units and places the tree in the
// world, in the camera's space, so every UI element also has a world position (a coin can fly
// from a world point to a button along one world path).
//
// Canvas units: the layout is authored at referenceResolution (1080x1920 portrait by default).
// scaleFactor() is the number of screen pixels per canvas unit; in Fit mode it is the largest
// scale at which the whole reference still fits the screen, so the reference layout is always
// visible and the extra room extends the canvas on one axis. MatchWidth and MatchHeight follow
// one screen axis only (the other axis may then be cut).
//
// Canvas points are the canvas object's local coordinates: the origin is the canvas centre, +y
// is up. Screen points are pixels with the origin at the bottom-left (as Camera's).
//
// Placement: the canvas object is moved to the centre of the view and scaled so that the canvas
// height covers the view's world height; one canvas unit is worldHeight / canvasSize().y world
// units. The view is, in this order of preference: one pinned with SetCameraView, worldCamera,
// Camera::main(), or else the world origin with one world unit per canvas unit. The canvas owns
// its object's position and scale; do not move or tween them.
//
// The canvas refreshes when it becomes enabled, on every frame after the tweens (so a camera
// moved by a tween is followed in the same frame), and on Refresh(). When a refresh finds a new
// canvas size, every UIRect of the tree is laid out again. Values read between refreshes are
// those of the last one. A screen with no area keeps the last values.
//
// A Canvas under another Canvas does not place or size anything; it only gives its subtree its
// own sortingOrder for raycasts. Ask RootOf() for sizes and conversions.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas : public Component {
 public:
  enum class ScaleMode { Fit, MatchWidth, MatchHeight };

  // Canvas units the layout is made for; each axis should be positive.
  Vector2 referenceResolution{1080.0f, 1920.0f};
  ScaleMode scaleMode = ScaleMode::Fit;
  // Higher is drawn on top, and gets taps first.
  int sortingOrder = 0;
  // The camera whose view the canvas covers; empty means Camera::main().
  Ref<Camera> worldCamera;

  // Covers a fixed view instead of a camera's: `center` in world units, `worldHeight` the world
  // height the canvas spans (positive). Takes effect at the next refresh.
  void SetCameraView(Vector2 center, float worldHeight);
  // Forgets a pinned view and follows the camera again, from the next refresh.
  void FollowCamera() { _pinnedView = false; }
  // Reads the screen and the view now; lays out the tree if the canvas size changed.
  void Refresh();

  // The screen in canvas units: at least the reference on one axis (Fit mode).
  Vector2 canvasSize() const { return _size; }
  // Screen pixels per canvas unit.
  float scaleFactor() const { return _scale; }
  // World units per canvas unit.
  float worldUnitsPerUnit() const { return _worldPerUnit; }
  // The canvas in canvas points: centred on the origin, canvasSize() big.
  Rect rect() const;

  bool IsRootCanvas() const;
  // The topmost Canvas on `go` or above it, or nullptr.
  static Canvas* RootOf(const GameObject* go);
  // Fills `out` with the enabled root canvases of the current engine in the order they are drawn
  // (and taps and keys search them backwards): by sortingOrder, equal orders in creation order.
  // `out` keeps its capacity, so a caller that keeps it allocates nothing once it is big enough.
  static void RootsInDrawOrder(std::vector<Canvas*>& out);

  Vector2 CanvasToWorld(Vector2 canvasPoint) const;
  Vector2 WorldToCanvas(Vector2 world) const;
  Vector2 ScreenToCanvas(Vector2 pixels) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
  Vector2 ScreenToWorld(Vector2 pixels) const { return CanvasToWorld(ScreenToCanvas(pixels)); }
  Vector2 WorldToScreen(Vector2 world) const { return CanvasToScreen(WorldToCanvas(world)); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 _size{1080.0f, 1920.0f};
  Vector2 _screen{1080.0f, 1920.0f};
  float _scale = 1.0f;
  float _worldPerUnit = 1.0f;
  bool _laidOut = false;
  Vector2 _laidOutSize;
  bool _pinnedView = false;
  Vector2 _viewCenter;
  float _viewHeight = 0.0f;
  int _hookId = 0;
  // What IsRootCanvas and Refresh found by looking up the tree, and the versions it holds for.
  mutable bool _lookupKnown = false;
  mutable bool _root = true;
  mutable uint64_t _lookupHierarchy = 0;
  mutable uint64_t _lookupComponents = 0;
  mutable UIRect* _ownRect = nullptr;
  void LookUp() const;
};

}  // namespace engine
