// Keys as the game can read them during a frame, fed by the SDL app (no SDL in this header).
// A key's down or up counts in the one fixed frame that handled it (like a tap), so game code
// asks in its Update: `if (platform::sdl::Input::GetKeyUp(platform::sdl::Key::Escape)) ...`.
// A gamepad's B button counts as Escape (the back key) and its A button as Space (the throw).
// While a text field is focused, the keys it uses (letters, Space, Enter, Escape, Backspace,
// arrows) go to the field and do not show here.
#pragma once

#include <cstdint>

namespace platform::sdl {

enum class Key { Space, Enter, Escape, Count };

namespace Input {

// Went down / came up in the current frame.
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
// Held right now.
bool GetKey(Key key);

// The app's side: records a key change in the frame `frame` (the engine's frameCount).
void RecordKey(Key key, bool down, int64_t frame);
// Forgets every key (a new app, a test).
void ResetKeys();

}  // namespace Input

}  // namespace platform::sdl
