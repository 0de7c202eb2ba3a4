// Finding the object a script names (`tap @Play`, `down @Sponsored break/Close`), so that a
// script keeps working when the layout moves things about.
//
// A path of names matches an object named as its last name that has, above it at any depth and
// in that order (outer first), an ancestor for each earlier name. Of the matches it keeps the ones
// a tap can reach:
//   - active in the hierarchy and visible: a UI element with an enabled UIRect of some size under
//     an enabled root Canvas, not faded out (FadeGroup), or an object with an enabled
//     SpriteRenderer of some size seen by the main camera;
//   - its centre on the screen;
//   - at its centre the UI keeps the tap for the object itself, something inside it or the
//     control it belongs to (a button's label reaches the button), or, when the object is not
//     part of a control, keeps nothing there (the tap reaches the object, and the game).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace platform::sdl {

struct TapTarget {
  bool found = false;
  engine::Vector2 pixels;  // the centre, in screen pixels (origin bottom-left)
  // When not found: names the path and what was found (the matches, or the objects of that name
  // that a tap cannot reach, and why).
  std::string error;
};

// Looks in the current engine's active and persistent scenes for the one object of `path` that a
// tap can reach.
TapTarget FindTapTarget(const std::vector<std::string>& path);

}  // namespace platform::sdl
