// Fits the camera on its object to the screen so that the play area (playArea, world units,
// centred on the camera) is always shown whole: all of its height on a screen as wide as the play
// area or wider, all of its width on a narrower one, and more of the world around it on the other
// axis. It works like the canvases' Fit mode, so with a play area of the canvases' reference shape
// the UI and the world keep their places relative to each other at every screen shape. Only the
// view changes with the screen; nothing in the world is moved or resized.
//
// It fits when it wakes and in every update, so the view follows a resized window in the frame
// after the resize.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraFit : public engine::Component {
 public:
  engine::Vector2 playArea{9.0f, 16.0f};

  // Half the visible height that shows a play area whole on a screen of this aspect (width over
  // height); half the play area's height when the aspect is not positive.
  static float OrthographicSizeFor(engine::Vector2 playArea, float aspect);

  void Awake() override { Fit(); }
  void Update() override { Fit(); }
  // Sets the camera's orthographic size for the screen now; nothing without a camera.
  void Fit();
};
