// The engine's register of components: each joins it in creation order, is found by type
// through the lists kept per type, wakes, starts and updates from it (Engine.h).
#include <algorithm>
#include <atomic>
#include <cassert>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

size_t Engine::NextTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

bool Engine::Usable(const Component* c, bool includeInactive) {
  if (!c || c->IsDestroyRequested()) return false;
  return includeInactive || c->gameObject()->activeInHierarchy();
}

void Engine::RegisterComponent(Component* c) {
  c->_registryIndex = _components.size();
  _components.push_back(c);
  ++_componentsVersion;
  for (auto& list : _typeLists)
    if (list && list->matches(c)) list->slots.push_back(static_cast<uint32_t>(c->_registryIndex));
  if (InConstruction()) _pendingWake.push_back(c);
}

void Engine::UnregisterComponent(Component* c) {
  if (c->_registryIndex < _components.size() && _components[c->_registryIndex] == c) {
    _components[c->_registryIndex] = nullptr;
    _componentsDirty = true;
    ++_componentsVersion;
  }
}

void Engine::CompactComponents() {
  if (!_componentsDirty) return;
  // New places first, so the lists of slots can follow their components there.
  size_t next = 0;
  for (Component* c : _components)
    if (c) c->_registryIndex = next++;
  auto follow = [this](std::vector<uint32_t>& slots) {
    size_t kept = 0;
    for (uint32_t slot : slots)
      if (Component* c = _components[slot])
        slots[kept++] = static_cast<uint32_t>(c->_registryIndex);
    slots.resize(kept);
  };
  for (auto& list : _typeLists)
    if (list) follow(list->slots);
  follow(_toStart);
  follow(_updating);
  std::erase(_components, nullptr);
  _componentsDirty = false;
}

void Engine::WakeComponent(Component* c) {
  if (c->_awoken) return;
  c->_awoken = true;
  _toStart.push_back(static_cast<uint32_t>(c->_registryIndex));
  c->Awake();
}

void Engine::QueueStart(Component* c) {
  if (!c->_started) _toStart.push_back(static_cast<uint32_t>(c->_registryIndex));
}

void Engine::EndConstruction() {
  assert(_constructionDepth > 0);
  if (--_constructionDepth > 0) return;
  // Wake in creation order; Awake may build more objects, which join the list.
  std::vector<Ref<Component>> pending;
  while (!_pendingWake.empty()) {
    pending.clear();
    for (Component* c : _pendingWake)
      pending.emplace_back(c);
    _pendingWake.clear();
    for (auto& ref : pending) {
      Component* c = ref.Get();
      if (!c || c->IsDestroyRequested() || !c->gameObject()->activeInHierarchy()) continue;
      WakeComponent(c);
      if (ref && !c->IsDestroyRequested()) c->SyncEnabledState();
    }
  }
}

void Engine::RunStarts() {
  if (_toStart.empty()) return;
  // The awoken components that have not started, taken in creation order as a walk over every
  // component would meet them: one woken by a Start joins this pass if its place is still ahead,
  // else it waits for the next frame. One that is not active and enabled now is parked: it
  // comes back through QueueStart when it is, so a disabled component costs no frame anything.
  const auto later = std::greater<uint32_t>();
  std::vector<uint32_t>& heap = _startHeap;
  heap.clear();
  heap.swap(_toStart);  // _toStart now gathers what the Starts wake
  std::make_heap(heap.begin(), heap.end(), later);
  _startWaiting.clear();
  int64_t passed = -1;
  for (;;) {
    for (uint32_t slot : _toStart) {
      if (static_cast<int64_t>(slot) > passed) {
        heap.push_back(slot);
        std::push_heap(heap.begin(), heap.end(), later);
      } else {
        _startWaiting.push_back(slot);
      }
    }
    _toStart.clear();
    if (heap.empty()) break;
    std::pop_heap(heap.begin(), heap.end(), later);
    const uint32_t slot = heap.back();
    heap.pop_back();
    passed = slot;
    Component* c = _components[slot];
    if (!c || c->_started) continue;
    if (!c->isActiveAndEnabled()) {
      c->_startParked = true;
      continue;
    }
    c->_started = true;
    _updating.insert(std::lower_bound(_updating.begin(), _updating.end(), slot), slot);
    c->Start();
  }
  _toStart.swap(_startWaiting);
}

void Engine::RunUpdates() {
  // Only started components update, in creation order; none starts while updates run, so the
  // list is only read here and may shed, in place, those whose class has no Update of its own.
  const size_t n = _updating.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t slot = _updating[i];
    Component* c = _components[slot];
    if (c && c->isActiveAndEnabled()) c->Update();
    c = _components[slot];  // an Update may have destroyed it; Cleanup drops its slot
    if (c && c->_updateUnused) continue;
    _updating[kept++] = slot;
  }
  _updating.resize(kept);
}

}  // namespace engine
