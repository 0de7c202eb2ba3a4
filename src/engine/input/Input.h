// The input of the current frame, as data: key presses and releases, and pointer presses and
// releases with where they landed. The platform backend (or a test) reports them before the
// frame's update phase, in the input phase or between frames; game code reads them in its
// updates; the engine forgets them at the end of every frame.
//
// Keys: a gamepad's A button counts as Space, its B button as Escape (the back key), the D-pad
// and the left stick as the arrow keys; its Start button is Start (a menu's focus takes it as
// Return; during play it pauses, as the keyboard's P, which is Pause). Shift+Tab is a key of its
// own.
//
// The UI's focus (UIFocus.h) sees the frame's keys first, after the input hooks and before any
// Start or Update: a key it takes (to move the focus, press the focused control or close the
// panel on top) is marked taken, and so is that key's release. Game code that acts on a key
// reads GetKeyDownOffUI / GetKeyUpOffUI, as it reads PressedOffUI for the pointer.
// Pointer: one pointer (the left mouse button; touch arrives as the mouse). Screen points are
// pixels with the origin at the bottom-left. A reported press goes to the UI first
// (UIInput::PointerDown); the press records whether the UI took it, so game code acts only on
// presses the UI left alone.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Pause and Mute are the player's pause and mute keys (KeyBindings.h says which keys those are);
// Start is a gamepad's Start button, which pauses a run and presses the focused control in menus.
enum class KeyCode {
  Escape,
  Space,
  Return,
  Up,
  Down,
  Left,
  Right,
  Tab,
  ShiftTab,
  Pause,
  Mute,
  Start,
  Count
};

// One press of the pointer in the current frame.
struct PointerPress {
  Vector2 position;   // screen pixels, origin bottom-left
  bool onUI = false;  // the UI took it: a control or a panel that blocks what lies under it
};

class Input {
 public:
  // True in the frame in which the key was released.
  static bool GetKeyUp(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  // As above, but false when the UI took that press (or the press this release ends).
  static bool GetKeyDownOffUI(KeyCode key);
  static bool GetKeyUpOffUI(KeyCode key);

  // True in the frame in which the pointer went down (up), wherever it landed.
  static bool GetPointerDown();
  static bool GetPointerUp();
  // This frame's presses, in the order they came.
  static const std::vector<PointerPress>& PointerPresses();
  // True when one of this frame's presses landed where the UI did not take it.
  static bool PressedOffUI();
  // Where the pointer last went down or up; (0, 0) before the first press.
  static Vector2 pointerPosition();
  // The mouse wheel's turn in this frame, in notches: positive away from the player (up),
  // negative towards (down); 0 when it did not turn.
  static float ScrollDelta();
  // Where the pointer was when the wheel last turned (screen pixels, origin bottom-left).
  static Vector2 scrollPosition();

  // For the platform backend (and tests).
  static void ReportKeyDown(KeyCode key);
  static void ReportKeyUp(KeyCode key);
  // The pointer went down at `pixels`: hands the press to the UI of the current engine (none
  // without one) and records it with whether the UI took it. Returns that.
  static bool ReportPointerDown(Vector2 pixels);
  // The pointer went up at `pixels`: hands the release to the UI (a button under it clicks).
  static void ReportPointerUp(Vector2 pixels);
  // The wheel turned `notches` with the pointer at `pixels`; turns in one frame add up.
  static void ReportScroll(float notches, Vector2 pixels);
  // The window lost the input focus (the player went to another window). Reported between
  // frames, it is seen in the next frame that runs.
  static void ReportFocusLost();
  // True in the frame after the window lost the input focus.
  static bool FocusLost();
  // Hands this frame's keys, in the order they came, to the UI's focus of the current engine,
  // which marks those it takes. The engine calls it after the input hooks.
  static void RouteKeysToUI();
  // Forgets this frame's presses and releases; the engine calls it at the end of every frame.
  static void EndFrame();
};

}  // namespace engine
