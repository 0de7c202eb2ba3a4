// A behaviour attached to a game object. The engine calls the lifecycle hooks in this order:
//
//   Awake      once, when the component is added to an active object (or when its object first
//              becomes active; inside a template or scene build, after the whole tree exists)
//   OnEnable   after Awake, and each time it becomes enabled and active again
//   Start      once, in the starts phase of the first frame in which it is enabled and active
//   Update     once per frame while enabled and active, after Start (a class that does not
//              override it is called once and then left out of the frame's updates; an override
//              never calls this base version)
//   OnDisable  when it stops being enabled and active (before OnDestroy if it was)
//   OnDestroy  once, when it is destroyed, if it woke
//
// The frame order is documented in Engine.h. Tasks and delayed calls are hosted by a component:
// they end when it is destroyed; tasks also end when its object is deactivated.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class GameObject;
class Transform;
struct Collision2D;
class Collider2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform& transform() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks; see the top of this file.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { _updateUnused = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks, dispatched after the fixed step in which the contact began.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}

  // Starts a resumable task hosted by this component. The task runs at once until its first
  // wait. Returns a handle for StopTask (an already finished task gives a finished handle).
  TaskHandle StartTask(Task task);
  void StopTask(const TaskHandle& handle);
  void StopAllTasks();

  // Calls `fn` after `delay` seconds of game time, under a name used to cancel it.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  // Calls `fn` after `delay` seconds and then every `rate` seconds until cancelled.
  void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
  bool _updateUnused = false;   // the base Update ran: the class has none of its own
  bool _startParked = false;    // awoken, not started, waiting to be enabled and active
  size_t _registryIndex = 0;

  // Brings the enable state in line with enabled() && active; calls OnEnable/OnDisable.
  void SyncEnabledState();
};

}  // namespace engine
