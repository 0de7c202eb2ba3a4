// Resumable per-frame tasks as C++20 coroutines.
//
//   Task Blink(Component* self) {
//     for (int i = 0; i < 3; ++i) {
//       co_await WaitForSeconds{0.5f};
//       ...
//     }
//   }
//   handle = StartTask(Blink(this));   // from a Component
//
// A task is hosted by a component (Component::StartTask). It runs at once until its first wait,
// then is resumed by the engine in the tasks phase of the frame whose clock satisfies the wait
// (end-of-frame waits resume in the end-of-frame phase). Stopping the host stops its tasks; a
// stopped task is never resumed again and its locals are destroyed. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// The browser build's standard library predates <coroutine>; its compiler takes the same
// machinery from <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine {

class Component;

// Waits `seconds` of scaled game time.
struct WaitForSeconds {
  float seconds;
};
// Waits `seconds` of unscaled time (still the fixed simulation clock, not the wall clock).
struct WaitForSecondsRealtime {
  float seconds;
};
// Waits until the end-of-frame phase of this frame.
struct WaitForEndOfFrame {};
// Waits until the next frame's tasks phase.
struct NextFrame {};
// Waits until the predicate holds; checked once per frame in the tasks phase (not at once).
struct WaitUntil {
  std::function<bool()> predicate;
};

namespace detail {

enum class WaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until };

struct TaskState {
  coro::coroutine_handle<> coroutine;
  Component* host = nullptr;  // cleared when the host stops the task
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::function<bool()> predicate;
  bool done = false;
  bool running = false;  // inside resume(); destruction is deferred until it returns
  bool stopRequested = false;
  uint64_t serial = 0;        // bumped at every suspension
  int64_t suspendFrame = -1;  // the frame in which it last suspended
  void Destroy();
  ~TaskState() { Destroy(); }
};

}  // namespace detail

class Task {
 public:
  struct promise_type {
    // Owned by the Task (then by the scheduler); the state owns this coroutine frame.
    detail::TaskState* state = nullptr;

    Task get_return_object() {
      auto s = std::make_shared<detail::TaskState>();
      s->coroutine = coro::coroutine_handle<promise_type>::from_promise(*this);
      state = s.get();
      return Task(std::move(s));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept {
      state->done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();

    coro::suspend_always await_transform(WaitForSeconds w);
    coro::suspend_always await_transform(WaitForSecondsRealtime w);
    coro::suspend_always await_transform(WaitForEndOfFrame);
    coro::suspend_always await_transform(NextFrame);
    coro::suspend_always await_transform(WaitUntil w);
  };

  Task(Task&& other) noexcept = default;
  Task& operator=(Task&& other) noexcept = default;
  ~Task() = default;

  // Engine use: releases the state to the scheduler.
  std::shared_ptr<detail::TaskState> Release() { return std::move(_state); }

 private:
  explicit Task(std::shared_ptr<detail::TaskState> s) : _state(std::move(s)) {}
  std::shared_ptr<detail::TaskState> _state;
};

// Refers to a started task; reads as not running once it finished or was stopped.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::weak_ptr<detail::TaskState> s) : _state(std::move(s)) {}
  bool IsRunning() const;
  std::shared_ptr<detail::TaskState> Lock() const { return _state.lock(); }

 private:
  std::weak_ptr<detail::TaskState> _state;
};

}  // namespace engine
