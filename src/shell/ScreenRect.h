// A rectangle on screen in pixels, with the origin at the top left and y growing downwards.
#pragma once

struct ScreenRect {
  float left = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};
