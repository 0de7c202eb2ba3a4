/*
 * Gathers a frame's reports into one static state and answers the queries from it. RouteKeysToUI
 * replays the reported keys to the UI and marks those it took, so the OffUI key queries count a
 * key as free until that has run. Pointer presses need no such step, being offered to the UI as
 * they are reported.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

struct Frame {
  std::array<bool, static_cast<size_t>(KeyCode::Count)> down{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> up{};
  // One flag per key covers both press and release: once set, both OffUI queries answer false for
  // that key until EndFrame.
  std::array<bool, static_cast<size_t>(KeyCode::Count)> taken{};
  // The keys in the order they came: the key and whether it went down.
  std::vector<std::pair<KeyCode, bool>> keys;
  std::vector<PointerPress> presses;
  bool pointerUp = false;
  float scroll = 0.0f;
  bool focusLost = false;
};

struct State {
  Frame frame;
  Vector2 pointer;
  Vector2 scrollAt;
  // Keys whose press the UI took and whose release has not come yet.
  std::array<bool, static_cast<size_t>(KeyCode::Count)> heldByUI{};
};

State& Current() {
  static State state;
  return state;
}

// KeyCode::Count must not be passed: it sizes the arrays, so as an index it lies one past their
// end.
size_t Index(KeyCode key) {
  return static_cast<size_t>(key);
}

}  // namespace

bool Input::GetKeyUp(KeyCode key) {
  return Current().frame.up[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
  return Current().frame.down[Index(key)];
}

bool Input::GetKeyDownOffUI(KeyCode key) {
  return GetKeyDown(key) && !Current().frame.taken[Index(key)];
}
bool Input::GetKeyUpOffUI(KeyCode key) {
  return GetKeyUp(key) && !Current().frame.taken[Index(key)];
}

bool Input::GetPointerDown() {
  return !Current().frame.presses.empty();
}
bool Input::GetPointerUp() {
  return Current().frame.pointerUp;
}
// The reference is to the live list: a later press may move its elements and EndFrame empties it,
// so copy what must outlast the frame.
const std::vector<PointerPress>& Input::PointerPresses() {
  return Current().frame.presses;
}
bool Input::PressedOffUI() {
  const auto& presses = Current().frame.presses;
  return std::any_of(presses.begin(), presses.end(), [](const PointerPress& p) { return !p.onUI; });
}
void Input::ReportFocusLost() {
  Current().frame.focusLost = true;
}
bool Input::FocusLost() {
  return Current().frame.focusLost;
}

Vector2 Input::pointerPosition() {
  return Current().pointer;
}

float Input::ScrollDelta() {
  return Current().frame.scroll;
}
Vector2 Input::scrollPosition() {
  return Current().scrollAt;
}

void Input::ReportScroll(float notches, Vector2 pixels) {
  State& s = Current();
  s.frame.scroll += notches;
  s.scrollAt = pixels;
}

void Input::ReportKeyDown(KeyCode key) {
  // The flag cannot tell a press after a release from one before it; the list keeps that order for
  // RouteKeysToUI.
  Current().frame.down[Index(key)] = true;
  Current().frame.keys.emplace_back(key, true);
}
void Input::ReportKeyUp(KeyCode key) {
  Current().frame.up[Index(key)] = true;
  Current().frame.keys.emplace_back(key, false);
}

void Input::RouteKeysToUI() {
  if (!Engine::Current()) return;
  UIFocus::Get().Track();
  State& s = Current();
  // The focus's handlers may report nothing new, but they may close panels: walk a copy.
  std::vector<std::pair<KeyCode, bool>> keys = s.frame.keys;
  for (auto [key, down] : keys) {
    size_t k = Index(key);
    if (down) {
      bool taken = UIFocus::Get().KeyDown(key);
      // Stored even when false, so a press the UI leaves alone clears a mark left by an earlier
      // press whose release never arrived.
      s.heldByUI[k] = taken;
      if (taken) s.frame.taken[k] = true;
    } else if (s.heldByUI[k]) {
      // A release follows its press, even frames later: if the UI took Space going down,
      // GetKeyUpOffUI stays false when it comes up, wherever the focus is by then.
      s.heldByUI[k] = false;
      s.frame.taken[k] = true;
    }
  }
}

bool Input::ReportPointerDown(Vector2 pixels) {
  // The UI's handlers may run here; the state is read again after them.
  bool taken = Engine::Current() && UIInput::Get().PointerDown(pixels);
  if (Engine::Current()) UIFocus::Get().PointerUsed();
  State& s = Current();
  s.pointer = pixels;
  s.frame.presses.push_back({pixels, taken});
  return taken;
}

void Input::ReportPointerUp(Vector2 pixels) {
  if (Engine::Current()) UIInput::Get().PointerUp(pixels);
  State& s = Current();
  s.pointer = pixels;
  s.frame.pointerUp = true;
}

void Input::EndFrame() {
  // Keeps the lists' capacity, so a steady frame allocates nothing.
  Frame& f = Current().frame;
  // Only the frame's part is cleared. heldByUI must survive, since a key can stay down over many
  // frames.
  f.down.fill(false);
  f.up.fill(false);
  f.taken.fill(false);
  f.keys.clear();
  f.presses.clear();
  f.pointerUp = false;
  f.scroll = 0.0f;
  f.focusLost = false;
}

}  // namespace engine
