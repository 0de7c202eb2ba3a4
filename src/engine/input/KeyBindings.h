// The player's keys and gamepad buttons for the four actions that can be remapped: throw (the
// engine's Space: it throws and presses the focused control), back (Escape), pause and mute.
// Enter, the arrows, Tab, F11 and the D-pad and Start keep their work in the menus and cannot be
// taken; W, A, S and D move the focus like the arrows unless an action takes them.
//
// Keys and buttons are named as the platform names them (SDL's key names: "Space", "Escape", "P",
// "M", "W"; its gamepad button names: "a", "b", "y", "back"). Stored through engine::Prefs under
// "Key_<Action>" and "Pad_<Action>" (Action: Throw, Back, Pause, Mute) when they differ from the
// defaults; ResetToDefaults removes them. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace engine {

enum class Action { Throw, Back, Pause, Mute, Count };
inline constexpr int kActionCount = static_cast<int>(Action::Count);

namespace KeyBindings {

// "throw", "back", "pause", "mute" (for messages), and the store's "Throw"...
const char* ActionName(Action action);
// The engine key an action's key reports.
KeyCode KeyOf(Action action);

std::string DefaultKey(Action action);
std::string DefaultPad(Action action);
// The key (button) bound to an action now.
std::string Key(Action action);
std::string Pad(Action action);

// The action a key (a pad button) is bound to, if any.
std::optional<Action> ActionOfKey(std::string_view key);
std::optional<Action> ActionOfPad(std::string_view button);

// Binds `key` to `action`. Refused, with the player's message, when the key belongs to the menus
// ("Enter moves and presses in the menus; it cannot be changed") or to another action ("P is
// already the pause key"); binding an action's own key again is fine. Returns the refusal.
std::optional<std::string> SetKey(Action action, const std::string& key);
std::optional<std::string> SetPad(Action action, const std::string& button);
// Every action back to its default key and button.
void ResetToDefaults();

// Waiting for the next key or pad button for an action (the controls page). While waiting the
// platform hands that key's name to Capture instead of playing it.
enum class Waiting { None, Key, Pad };
void BeginCapture(Action action, Waiting what);
void CancelCapture();
Waiting waiting();
Action capturing();
// The platform: the key or button pressed while waiting. Ends the wait.
void Capture(const std::string& name);
// The controls page: what was pressed since it asked (once), with the action it was for.
struct Captured {
  Action action;
  Waiting what;
  std::string name;
};
std::optional<Captured> TakeCaptured();

}  // namespace KeyBindings

}  // namespace engine
