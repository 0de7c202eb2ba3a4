/*
 * Keeps one pressed and one released flag per key, set by the Report calls and cleared together by
 * EndFrame. A key tapped within one frame shows in both; a held key is not tracked.
 */
#include "engine/Input.h"

#include <array>
#include <cstddef>

namespace engine {

namespace {
struct Keys {
  std::array<bool, static_cast<size_t>(KeyCode::Count)> down{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> up{};
};
Keys& State() {
  static Keys keys;
  return keys;
}
size_t Index(KeyCode key) {
  return static_cast<size_t>(key);
}
}  // namespace

bool Input::GetKeyUp(KeyCode key) {
  return State().up[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
  return State().down[Index(key)];
}
void Input::ReportKeyDown(KeyCode key) {
  State().down[Index(key)] = true;
}
void Input::ReportKeyUp(KeyCode key) {
  State().up[Index(key)] = true;
}
void Input::EndFrame() {
  State() = Keys{};
}

}  // namespace engine
