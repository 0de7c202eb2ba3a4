#include "shell/BackKey.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

struct State {
  std::vector<engine::Ref<engine::Component>> layers;  // bottom first
  // The frame of the press that a layer took, or -1, and the engine it was taken in.
  int64_t takenFrame = -1;
  const engine::Engine* takenIn = nullptr;
};

State& Get() {
  static State state;
  return state;
}

void Prune() {
  std::erase_if(Get().layers, [](const engine::Ref<engine::Component>& r) { return !r; });
}

}  // namespace

void BackKey::Opened(engine::Component* layer) {
  Closed(layer);
  Get().layers.emplace_back(layer);
}

void BackKey::Closed(engine::Component* layer) {
  std::erase_if(Get().layers, [layer](const engine::Ref<engine::Component>& r) {
    return !r || r.Get() == layer;
  });
}

bool BackKey::IsTop(const engine::Component* layer) {
  Prune();
  return !Get().layers.empty() && Get().layers.back().Get() == layer;
}

bool BackKey::AnyOpen() {
  Prune();
  return !Get().layers.empty();
}

bool BackKey::TakePress(const engine::Component* layer) {
  // A press the UI's focus took (it ran the back action of the panel on top) is not offered again.
  if (!engine::Input::GetKeyDownOffUI(engine::KeyCode::Escape)) return false;
  if (Get().takenIn == engine::Engine::Current() && Get().takenFrame == engine::Time::frameCount())
    return false;
  if (!IsTop(layer)) return false;
  Claim();
  return true;
}

void BackKey::Claim() {
  Get().takenFrame = engine::Time::frameCount();
  Get().takenIn = engine::Engine::Current();
}

bool BackKey::ReleaseTaken() {
  bool taken = (Get().takenIn == engine::Engine::Current() && Get().takenFrame >= 0) || AnyOpen();
  Get().takenFrame = -1;
  Get().takenIn = nullptr;
  return taken;
}
