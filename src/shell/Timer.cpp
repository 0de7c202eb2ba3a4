/*
 * Wraps a delay and a callback in a coroutine and starts it on the host component, with one
 * coroutine for game time and one for unscaled time.
 */
#include "shell/Timer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace {

// Takes its arguments by value: they live in the coroutine frame for the whole wait.
engine::Task CallAfter(float delay, Timer::Task task) {
  co_await engine::WaitForSeconds{delay};
  // Calling an empty std::function would throw, so an empty task just ends here.
  if (task) task();
}

engine::Task CallAfterRealtime(float delay, Timer::Task task) {
  co_await engine::WaitForSecondsRealtime{delay};
  if (task) task();
}

}  // namespace

void Timer::Schedule(engine::Component* host, float delay, Task task) {
  // Set before the null check, so a call without a host also replaces the previous one.
  behaviour = host;
  if (!host) {
    engine::Log::Warning("Timer.Schedule: no host, the callback will not run");
    return;
  }
  host->StartTask(CallAfter(delay, std::move(task)));
}

void Timer::ScheduleRealtime(engine::Component* host, float delay, Task task) {
  if (!host) {
    engine::Log::Warning("Timer.Schedule: no host, the callback will not run");
    return;
  }
  host->StartTask(CallAfterRealtime(delay, std::move(task)));
}
