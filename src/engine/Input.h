// Key presses of the current frame, as data. The platform backend reports presses and releases
// before the frame's input phase; the engine clears them at the end of the frame.
#pragma once

namespace engine {

enum class KeyCode { Escape, Space, Return, Count };

class Input {
 public:
  // True in the frame in which the key was released.
  static bool GetKeyUp(KeyCode key);
  static bool GetKeyDown(KeyCode key);

  // For the platform backend (and tests).
  static void ReportKeyDown(KeyCode key);
  static void ReportKeyUp(KeyCode key);
  // Forgets this frame's presses; the engine calls it at the end of every frame.
  static void EndFrame();
};

}  // namespace engine
