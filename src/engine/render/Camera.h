// An orthographic 2D camera. It looks at its object's position (rotation is ignored) and shows
// 2 * orthographicSize world units from the bottom to the top of the screen; the width follows
// the screen's aspect. Screen points are pixels with the origin at the bottom-left; viewport
// points run 0..1 over the screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  // Half the visible height, in world units; keep it positive.
  float orthographicSize = 5.0f;
  // What the renderer clears the screen to.
  Color backgroundColor = Color::Black();

  // The first enabled camera on an active object tagged "MainCamera", in creation order;
  // nullptr when there is none (or no engine is running).
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;

  // The screen this camera draws to, in pixels (the platform's screen).
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height; 0 when the screen has no height.
  float aspect() const;
  // Half the visible width, in world units.
  float halfWidth() const { return orthographicSize * aspect(); }

  Vector2 WorldToScreenPoint(Vector2 world) const;
  Vector2 ScreenToWorldPoint(Vector2 pixels) const;
  Vector2 WorldToViewportPoint(Vector2 world) const;
  Vector2 ViewportToWorldPoint(Vector2 viewport) const;
};

}  // namespace engine
