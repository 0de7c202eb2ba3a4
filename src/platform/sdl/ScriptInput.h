// A script's input actions played as SDL events, as if they came from the mouse, the keyboard,
// the gamepad or the window manager, so scripted runs take the same path as a player's input.
#pragma once

#include <optional>
#include <string>

#include "platform/sdl/Script.h"

namespace platform::sdl {

class SdlEvents;
class SdlWindow;

// Plays one input action (tap, down, up, key, pad, type, paste, resize) into `events`. A named
// target is looked up now (ScriptTarget.h); returns the reason when it cannot be found, and then
// plays nothing.
std::optional<std::string> PlayScriptInput(const ScriptAction& action, SdlWindow& window,
                                           SdlEvents& events);

}  // namespace platform::sdl
