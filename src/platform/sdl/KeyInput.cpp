/*
 * Keeps one record per key in a function-local array, which the app writes through RecordKey and
 * game code queries by comparing stored frame numbers with the engine's current one.
 */
#include "platform/sdl/KeyInput.h"

#include <array>

#include "engine/Engine.h"

namespace platform::sdl {

namespace {

struct KeyState {
  bool held = false;
  int64_t downFrame = -1;
  int64_t upFrame = -1;
};

std::array<KeyState, static_cast<size_t>(Key::Count)>& Keys() {
  static std::array<KeyState, static_cast<size_t>(Key::Count)> keys;
  return keys;
}

KeyState* StateOf(Key key) {
  auto i = static_cast<size_t>(key);
  return i < Keys().size() ? &Keys()[i] : nullptr;
}

// The -2 differs from the -1 that every key starts with, so without an engine an untouched key
// reads as neither down nor up.
int64_t CurrentFrame() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->frameCount() : -2;
}

}  // namespace

namespace Input {

bool GetKeyDown(Key key) {
  KeyState* s = StateOf(key);
  return s && s->downFrame == CurrentFrame();
}

bool GetKeyUp(Key key) {
  KeyState* s = StateOf(key);
  return s && s->upFrame == CurrentFrame();
}

bool GetKey(Key key) {
  KeyState* s = StateOf(key);
  return s && s->held;
}

void RecordKey(Key key, bool down, int64_t frame) {
  KeyState* s = StateOf(key);
  if (!s) return;
  s->held = down;
  (down ? s->downFrame : s->upFrame) = frame;
}

void ResetKeys() {
  Keys() = {};
}

}  // namespace Input

}  // namespace platform::sdl
