/*
 * Parks coroutines on their waits and ends them. Each awaited wait type picks an await_transform
 * overload, which has Suspend record the wait in the task's shared TaskState and then suspends.
 * TaskHandle reads that same state through a weak pointer.
 */
#include "engine/core/Task.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {

void TaskState::Destroy() {
  if (coroutine) {
    // The handle is cleared before destroy(), because destructors of the task's locals may run
    // code that reaches this state again; a second Destroy then finds no coroutine to free.
    auto h = coroutine;
    coroutine = nullptr;
    h.destroy();
  }
  done = true;
  host = nullptr;
}

}  // namespace detail

namespace {

coro::suspend_always Suspend(detail::TaskState* s, detail::WaitKind kind, double until,
                             std::function<bool()> pred = {}) {
  s->wait = kind;
  s->until = until;
  s->predicate = std::move(pred);
  ++s->serial;
  s->suspendFrame = Engine::Get().SuspendStamp();
  return {};
}

}  // namespace

void Task::promise_type::unhandled_exception() {
  // Nothing may throw across the frame loop: a failing task ends and says why.
  try {
    // Rethrows the exception in flight so the clauses below can sort it by type.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A task ended with an error: ") + e.what());
  } catch (...) {
    Log::Error("A task ended with an unknown error");
  }
}

coro::suspend_always Task::promise_type::await_transform(WaitForSeconds w) {
  // The deadline is absolute on the scaled clock: 0.5 seconds asked for at time 10 gives 10.5.
  return Suspend(state, detail::WaitKind::GameTime, Engine::Get().time() + w.seconds);
}

coro::suspend_always Task::promise_type::await_transform(WaitForSecondsRealtime w) {
  return Suspend(state, detail::WaitKind::RealTime, Engine::Get().unscaledTime() + w.seconds);
}

coro::suspend_always Task::promise_type::await_transform(WaitForEndOfFrame) {
  return Suspend(state, detail::WaitKind::EndOfFrame, 0.0);
}

coro::suspend_always Task::promise_type::await_transform(NextFrame) {
  return Suspend(state, detail::WaitKind::NextFrame, 0.0);
}

coro::suspend_always Task::promise_type::await_transform(WaitUntil w) {
  return Suspend(state, detail::WaitKind::Until, 0.0, std::move(w.predicate));
}

bool TaskHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->done && !s->stopRequested;
}

}  // namespace engine
