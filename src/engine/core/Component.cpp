/*
 * Keeps a component's enable hooks in step with its object, and hands tasks and delayed calls to
 * the engine with itself as host. SetEnabled merely stores the flag until the component has
 * awoken. After that, SyncEnabledState compares the wanted state with the last hook called and
 * runs OnEnable or OnDisable only when they differ.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return _gameObject->transform();
}

bool Component::isActiveAndEnabled() const {
  return _enabled && _gameObject && _gameObject->activeInHierarchy() && !IsDestroyRequested();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_awoken) SyncEnabledState();
}

void Component::SyncEnabledState() {
  bool want = _enabled && _gameObject->activeInHierarchy() && !IsDestroyRequested();
  if (want && _startParked) {
    // Cleared as it is queued, so later toggles do not queue Start again.
    _startParked = false;
    Engine::Get().QueueStart(this);
  }
  if (want && !_enabledCalled) {
    // Set before the hook runs: if OnEnable calls SetEnabled(false), the nested sync sees it and
    // calls OnDisable at once.
    _enabledCalled = true;
    OnEnable();
  } else if (!want && _enabledCalled) {
    _enabledCalled = false;
    OnDisable();
  }
}

TaskHandle Component::StartTask(Task task) {
  return Engine::Get().StartTask(this, std::move(task));
}
void Component::StopTask(const TaskHandle& handle) {
  Engine::Get().StopTask(handle);
}
void Component::StopAllTasks() {
  Engine::Get().StopTasksOf(this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  // A negative rate makes the engine drop the call after one run.
  Engine::Get().AddInvoke(this, std::move(name), delay, -1.0f, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delay, float rate,
                                std::function<void()> fn) {
  Engine::Get().AddInvoke(this, std::move(name), delay, rate, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
  Engine::Get().CancelInvokes(this, name, false);
}
void Component::CancelInvoke() {
  Engine::Get().CancelInvokes(this, {}, true);
}
bool Component::IsInvoking(std::string_view name) const {
  return Engine::Get().HasInvoke(this, name, false);
}
bool Component::IsInvoking() const {
  return Engine::Get().HasInvoke(this, {}, true);
}

}  // namespace engine
