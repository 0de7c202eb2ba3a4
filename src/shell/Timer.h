// Runs a callback once after a delay, as a task hosted by a scene component. The wait and the call
// belong to the host: if it is destroyed or its object deactivated before the delay ends, the
// callback never runs. Main thread only.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Timer {
 public:
  using Task = std::function<void()>;

  // The host of the most recently scheduled callback.
  static inline engine::Ref<engine::Component> behaviour;

  // Calls `task` once after `delay` seconds of game time; a delay of 0 (or less) runs it on the
  // next frame. A null or inactive host logs a warning and schedules nothing.
  static void Schedule(engine::Component* host, float delay, Task task);
  // As Schedule, but the delay is unscaled time: for the menus that work while a run is paused
  // (the time scale 0), the fader and the dialogs. It leaves `behaviour` alone.
  static void ScheduleRealtime(engine::Component* host, float delay, Task task);
};
