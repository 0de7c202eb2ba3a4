// A tween: one value (a transform's pose, a widget's alpha, any float, vector or colour) driven
// from where it is to a target over time. This header holds the tween's settings and controls and
// the weak handle to it; Sequence.h lays tweens out on a timeline, TweenManager.h owns and advances
// them, TweenCreation.h makes the tweens game code uses.
//
// Ownership. A TweenManager owns every tween; game code never deletes one. The creation functions
// add the new tween to TweenManager::Current() (the engine's while an engine runs) and return a
// Tween& for chaining settings right away. That reference stays valid while the tween is active
// and until the manager's next Update after it ended; to reach a tween in a later frame keep a
// TweenHandle, which reads as inactive once the tween is gone.
//
// Timing. Times are in seconds. A tween first waits its delay, then reads its start value (so a
// tween made this frame starts from the value the property has at the tween's first update), then
// plays for its duration, once per loop. A frame that passes the end sets exactly the end value and
// runs OnComplete once; the tween then dies (OnKill runs) and is removed. Tweens follow the game's
// scaled time unless SetUpdate(true).
//
// Callbacks run on the main thread inside TweenManager::Update (or inside Kill/Complete when game
// code calls those). They may create and kill tweens, the one whose callback runs included. A
// callback must not replace itself (OnUpdate(...) on its own tween from inside its OnUpdate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;
class TweenManager;

enum class LoopType {
  Restart,     // every loop starts again from the start value
  Yoyo,        // odd loops play backwards: 2 loops go there and back
  Incremental  // every loop continues from where the last ended, adding the change again
};

// The ease tweens get unless SetEase says otherwise; sequences play linearly by default.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

class Tween {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- Settings. Chain them right after creation, and before adding the tween to a sequence.
  // Ease, loops and callbacks may also change later and apply from the next update; delay and
  // relative only matter before the tween starts.
  Tween& SetEase(Ease ease);
  // A curve over time 0..1 whose value is the fraction 0..1 of the change (may overshoot).
  Tween& SetEase(const AnimationCurve& curve);
  // Plays `loops` times; -1 loops forever (never completes), 0 is the same as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Seconds to wait before starting; the start value is read after the wait.
  Tween& SetDelay(float seconds);
  // true: advance with unscaled time, so the tween plays while timeScale is 0.
  Tween& SetUpdate(bool unscaledTime);
  // true: the end value given at creation is added to the start value.
  Tween& SetRelative(bool relative = true);
  // The key KillTweensOf matches. Not dereferenced.
  Tween& SetTarget(const void* id);
  // Ties the tween to an object: the tween dies silently once that object is destroyed. Use it
  // for value tweens whose callbacks reach into a component.
  Tween& SetLink(Object* owner);
  Tween& OnComplete(std::function<void()> fn);
  // Runs after every step, once the new value is set.
  Tween& OnUpdate(std::function<void()> fn);
  // Runs once when the tween dies by completing or by Kill (not when its linked object died).
  Tween& OnKill(std::function<void()> fn);

  // --- Control. Calls on a dead tween do nothing.
  // Stops the tween where it is; with `complete`, first jumps to the end as Complete does.
  void Kill(bool complete = false);
  // Jumps to the end of the last loop (reading the start value first if the tween had not
  // started), runs OnUpdate and OnComplete, then dies. No effect with infinite loops. A tween
  // inside a sequence is driven by the sequence: Complete does nothing on it.
  void Complete();
  void Pause() { _paused = true; }
  void Play() { _paused = false; }

  // Alive: not yet completed or killed.
  bool IsActive() const { return _state == State::Active; }
  // Alive and not paused (inside a sequence: while the sequence plays).
  bool IsPlaying() const;
  // Seconds played since the delay ended: over all loops, or within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of one loop, or of all loops (infinity with infinite loops). Excludes the delay.
  float Duration(bool includeLoops = true) const;
  float Delay() const { return _delay; }
  int Loops() const { return _loops; }
  const void* target() const { return _target; }

  // Tweens of every kind live in recycled blocks (see Tween.cpp): a running game starts and ends
  // tweens all the time, and a frame that starts one does not reach the heap for it.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

 protected:
  explicit Tween(float duration);

  // Reads the start value; called once, when the tween starts after its delay.
  virtual void Startup() {}
  // Sets the animated value for `fraction` (0..1) of loop number `loop` (from 0).
  virtual void Render(int64_t loop, float fraction) = 0;
  // Runs when the tween dies; `runCallbacks` is false for a silent death.
  virtual void OnDeath(bool /*runCallbacks*/) {}

  float EasedFraction(float fraction) const;
  LoopType loopType() const { return _loopType; }
  bool relative() const { return _relative; }
  void SetTweenDuration(float seconds) { _duration = seconds; }

 private:
  friend class Sequence;
  friend class TweenHandle;
  friend class TweenManager;
  enum class State { Active, Dead };

  // One step of a free-standing tween.
  void Advance(float delta);
  // Moves a tween inside a sequence to `time` seconds of its slot (delay included).
  void SeqGoTo(float time, bool silent);
  // Starts the tween if it has not started; false when it died instead (its object is gone).
  bool Begin();
  void GoTo(double position);
  void RenderAt(double position, bool final);
  void Die(bool runCallbacks);
  bool LinkGone() const { return _linked && !_link; }
  double FullDuration() const;
  bool CanComplete() const;

  TweenManager* _manager = nullptr;
  Sequence* _parent = nullptr;
  std::shared_ptr<Tween*> _cell;

  float _duration;
  float _delay = 0.0f;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = kDefaultEase;
  std::optional<AnimationCurve> _curve;
  bool _unscaled = false;
  bool _relative = false;
  const void* _target = nullptr;
  bool _linked = false;
  Ref<Object> _link;
  std::function<void()> _onComplete;
  std::function<void()> _onUpdate;
  std::function<void()> _onKill;

  State _state = State::Active;
  bool _paused = false;
  bool _touched = false;  // has had an update (or was started by Complete)
  bool _started = false;  // start value read
  bool _rendered = false;
  bool _busy = false;  // inside GoTo: a Complete from a callback is deferred to its end
  bool _completeRequested = false;
  bool _completing = false;  // inside OnComplete
  float _delayElapsed = 0.0f;
  double _position = 0.0;  // seconds played after the delay, over all loops
};

// A weak handle to a tween, for later frames. Copyable; never owns.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& tween);  // NOLINT(google-explicit-constructor): taken from creation calls

  // The tween while it is active, else nullptr.
  Tween* Get() const;
  bool IsActive() const { return Get() != nullptr; }
  bool IsPlaying() const { return Get() && Get()->IsPlaying(); }
  void Kill(bool complete = false);
  void Complete();
  explicit operator bool() const { return IsActive(); }
  void Reset() { _cell.reset(); }

 private:
  std::shared_ptr<Tween*> _cell;
};

}  // namespace engine
