/*
 * Maps actions to key and button names, with a table of defaults overridden by what Prefs holds.
 * Lookups go through Prefs on each call, so a new binding counts at once. Capturing is a separate
 * small state machine that only records a name: whoever takes it must still pass it to SetKey or
 * SetPad.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/store/SettingsStore.h"

namespace engine::KeyBindings {

namespace {

struct Row {
  const char* name;   // for messages
  // Part of the saved entry's name, so changing it orphans bindings players have already stored.
  const char* store;  // in the store's keys
  KeyCode key;
  const char* defaultKey;
  const char* defaultPad;
};
// Rows must stand in the order of the Action enum, because RowOf indexes by its value. A new
// action without a row would leave null names here.
constexpr std::array<Row, kActionCount> kRows{{
    {"throw", "Throw", KeyCode::Space, "Space", "a"},
    {"back", "Back", KeyCode::Escape, "Escape", "b"},
    {"pause", "Pause", KeyCode::Pause, "P", "back"},
    {"mute", "Mute", KeyCode::Mute, "M", "y"},
}};

// What the menus keep: moving and pressing the focus, fullscreen, editing a field.
constexpr const char* kMenuKeys[] = {"Return", "Keypad Enter", "Up",  "Down",     "Left",
                                     "Right",  "Tab",          "F11", "Backspace"};
constexpr const char* kMenuPads[] = {"start", "dpup", "dpdown", "dpleft", "dpright", "guide"};

const Row& RowOf(Action a) {
  return kRows[static_cast<size_t>(a)];
}

// Ignores case. The sizes are compared first because std::equal reads as many characters from `b`
// as `a` has; the casts are needed because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string StoreKey(Action a, bool pad) {
  return std::string(pad ? "Pad_" : "Key_") + RowOf(a).store;
}

std::string Bound(Action a, bool pad) {
  return Prefs::GetString(StoreKey(a, pad), pad ? RowOf(a).defaultPad : RowOf(a).defaultKey);
}

// Compares with the bindings in force, not the defaults: once pause has moved to "O", "P" belongs
// to no action.
std::optional<Action> ActionOf(std::string_view name, bool pad) {
  for (int i = 0; i < kActionCount; ++i)
    if (SameName(Bound(static_cast<Action>(i), pad), name)) return static_cast<Action>(i);
  return std::nullopt;
}

std::optional<std::string> Set(Action action, const std::string& name, bool pad) {
  const char* what = pad ? "button" : "key";
  if (name.empty()) return std::string("That ") + what + " has no name; choose another";
  auto kept = [&name](const auto& list) {
    return std::any_of(std::begin(list), std::end(list),
                       [&name](const char* k) { return SameName(k, name); });
  };
  if (pad ? kept(kMenuPads) : kept(kMenuKeys))
    return name + " moves and presses in the menus; it cannot be changed";
  // Swapping two actions' keys takes a detour: with throw on Space and pause on P, one of them
  // must first move to a free key.
  if (auto owner = ActionOf(name, pad); owner && *owner != action)
    return name + " is already the " + RowOf(*owner).name + " " + what;
  // A default is kept as the absence of an entry: setting throw to "space" deletes Key_Throw, and
  // Key then answers "Space".
  if (SameName(name, pad ? RowOf(action).defaultPad : RowOf(action).defaultKey))
    Prefs::DeleteKey(StoreKey(action, pad));
  else
    Prefs::SetString(StoreKey(action, pad), name);
  return std::nullopt;
}

struct CaptureState {
  Waiting waiting = Waiting::None;
  Action action = Action::Throw;
  std::optional<Captured> captured;
};
CaptureState& Capturing() {
  static CaptureState state;
  return state;
}

}  // namespace

const char* ActionName(Action action) {
  return RowOf(action).name;
}
KeyCode KeyOf(Action action) {
  return RowOf(action).key;
}
std::string DefaultKey(Action action) {
  return RowOf(action).defaultKey;
}
std::string DefaultPad(Action action) {
  return RowOf(action).defaultPad;
}
std::string Key(Action action) {
  return Bound(action, false);
}
std::string Pad(Action action) {
  return Bound(action, true);
}
std::optional<Action> ActionOfKey(std::string_view key) {
  return ActionOf(key, false);
}
std::optional<Action> ActionOfPad(std::string_view button) {
  return ActionOf(button, true);
}
std::optional<std::string> SetKey(Action action, const std::string& key) {
  return Set(action, key, false);
}
std::optional<std::string> SetPad(Action action, const std::string& button) {
  return Set(action, button, true);
}
// Skips the checks in Set: the defaults differ from one another and from the menus' names, so they
// cannot clash.
void ResetToDefaults() {
  for (int i = 0; i < kActionCount; ++i)
    for (bool pad : {false, true})
      Prefs::DeleteKey(StoreKey(static_cast<Action>(i), pad));
}

void BeginCapture(Action action, Waiting what) {
  CaptureState& s = Capturing();
  s.waiting = what;
  s.action = action;
  // Drops a result nobody collected, so it cannot pass for the answer to this request.
  s.captured.reset();
}
void CancelCapture() {
  Capturing().waiting = Waiting::None;
}
Waiting waiting() {
  return Capturing().waiting;
}
// Keeps its last value after the wait ends, so it means something only while waiting() is not
// None.
Action capturing() {
  return Capturing().action;
}
void Capture(const std::string& name) {
  CaptureState& s = Capturing();
  // Only the first name after BeginCapture counts; a second press cannot overwrite it before it is
  // collected.
  if (s.waiting == Waiting::None) return;
  s.captured = Captured{s.action, s.waiting, name};
  s.waiting = Waiting::None;
}
std::optional<Captured> TakeCaptured() {
  return std::exchange(Capturing().captured, std::nullopt);
}

}  // namespace engine::KeyBindings
