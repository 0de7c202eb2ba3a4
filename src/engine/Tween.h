// Value animation. A tween drives one value (a transform's pose, a widget's alpha, any float,
// vector or colour) from where it is to a target over time; a sequence lays tweens, pauses and
// calls out on a timeline and plays them as one tween.
//
// Ownership. A TweenManager owns every tween; game code never deletes one. The creation functions
// below add the new tween to TweenManager::Current() (the engine's while an engine runs) and
// return a Tween& for chaining settings right away. That reference stays valid while the tween is
// active and until the manager's next Update after it ended; to reach a tween in a later frame
// keep a TweenHandle, which reads as inactive once the tween is gone.
//
// Timing. Times are in seconds. A tween first waits its delay, then reads its start value (so a
// tween made this frame starts from the value the property has at the tween's first update), then
// plays for its duration, once per loop. A frame that passes the end sets exactly the end value and
// runs OnComplete once; the tween then dies (OnKill runs) and is removed. Tweens follow the game's
// scaled time unless SetUpdate(true).
//
// Targets. Transform tweens and fades are linked to their GameObject or component: once it is
// destroyed the tween dies silently (no callbacks, the object is never touched again). The target
// is also the key KillTweensOf matches: the Transform's GameObject for transform tweens, the
// component for fades, none for value tweens unless SetTarget gives one.
//
// Callbacks run on the main thread inside TweenManager::Update (or inside Kill/Complete when game
// code calls those). They may create and kill tweens, the one whose callback runs included. A
// callback must not replace itself (OnUpdate(...) on its own tween from inside its OnUpdate).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Image;
class Sequence;
class TextLabel;
class Transform;
class TweenManager;

enum class LoopType {
  Restart,     // every loop starts again from the start value
  Yoyo,        // odd loops play backwards: 2 loops go there and back
  Incremental  // every loop continues from where the last ended, adding the change again
};

enum class RotateMode {
  Fast,           // the shortest way to the target angle (at most half a turn)
  FastBeyond360,  // from the current angle to exactly the given one, however many turns apart
  LocalAxisAdd,   // turn by the given amount (in 2D the same as WorldAxisAdd)
  WorldAxisAdd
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

// A timeline of tweens and callbacks, played as one tween. Build it right after NewSequence,
// before its first update; tweens added must be fresh (created and not yet updated, not in another
// sequence). Those tweens are then driven by the sequence only: their own delay counts inside
// their slot, their loops play inside it (infinite loops play once), their SetUpdate and Pause do
// nothing. Each reads its start value when the playhead first reaches it, so tweens appended one
// after another on the same property chain up. Loops of a sequence may Restart or Yoyo
// (Incremental plays as Restart); callbacks fire whenever the playhead passes them, backwards
// too when a Yoyo loop plays back.
class Sequence final : public Tween {
 public:
  ~Sequence() override;

  // Adds `tween` at the end of the timeline.
  Sequence& Append(Tween& tween);
  // Adds `tween` starting together with the last thing added (tween, callback or interval).
  Sequence& Join(Tween& tween);
  // Adds `tween` at `atTime` seconds; the timeline grows if the tween ends past it.
  Sequence& Insert(float atTime, Tween& tween);
  // Adds a pause of `seconds` at the end.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);

  // The settings of Tween, returning the sequence for further building.
  Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
  Sequence& SetEase(const AnimationCurve& curve) { return Self(Tween::SetEase(curve)); }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Self(Tween::SetLoops(loops, type));
  }
  Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
  Sequence& SetUpdate(bool unscaledTime) { return Self(Tween::SetUpdate(unscaledTime)); }
  Sequence& SetTarget(const void* id) { return Self(Tween::SetTarget(id)); }
  Sequence& SetLink(Object* owner) { return Self(Tween::SetLink(owner)); }
  Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }
  Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }
  Sequence& OnKill(std::function<void()> fn) { return Self(Tween::OnKill(std::move(fn))); }

 private:
  friend class TweenManager;
  struct Entry {
    float at;
    std::unique_ptr<Tween> tween;  // or else a callback
    std::function<void()> callback;
  };

  Sequence();
  Sequence& Self(Tween&) { return *this; }
  Sequence& Adopt(Tween& tween, float at);
  void AddEntry(Entry entry);
  bool CanBuild(const char* what) const;
  void Render(int64_t loop, float fraction) override;
  void OnDeath(bool runCallbacks) override;
  // Moves the playhead to `time`, playing the entries in between in time order (backwards in
  // reverse order). `silent` rewinds without callbacks.
  void MoveTo(float time, bool silent);

  std::vector<Entry> _entries;  // sorted by `at`, in insertion order among equal times
  float _lastStart = 0.0f;
  float _playhead;  // sequence seconds; below 0 before the start of a loop
  int64_t _loop = 0;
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

// Owns and advances tweens. The engine makes one and updates it in the tweens phase of every
// frame; tests may make their own and call Update by hand.
class TweenManager {
 public:
  // The new manager becomes the current one until it is destroyed (managers nest).
  TweenManager();
  ~TweenManager();  // drops every tween without callbacks
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Where creation functions put tweens: the newest live manager. With none, an error is logged
  // and tweens go to a spare manager nobody updates.
  static TweenManager& Current();

  // Advances every tween by one frame: scaled seconds for most, unscaled seconds for tweens with
  // SetUpdate(true). Tweens created during this call get their first update in the next one.
  void Update(float scaledDelta, float unscaledDelta);

  // Kills every free-standing tween and sequence whose target is `target` (tweens inside a
  // sequence are not matched: give the sequence the target). Returns how many were killed.
  int KillTweensOf(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  // Live free-standing tweens and sequences (a sequence counts once).
  int ActiveCount() const;

  // Takes a tween made by a creation function; for code that writes its own Tween kinds.
  Tween& Add(std::unique_ptr<Tween> tween);
  Sequence& NewSequence();

 private:
  friend class Sequence;
  struct SpareTag {};
  explicit TweenManager(SpareTag);
  // Hands a fresh tween over to a sequence.
  std::unique_ptr<Tween> Release(Tween* tween);

  // Slots go null when a tween moves into a sequence; Update compacts them with the dead.
  std::vector<std::unique_ptr<Tween>> _tweens;
  TweenManager* _previous = nullptr;
  bool _registered = false;
  bool _updating = false;
};

// --- Creation. Each adds a tween to TweenManager::Current() and returns it for chaining.

// Transform tweens (target: the Transform's GameObject; they die with it). World or local.
Tween& DOMove(Transform& transform, Vector2 worldTo, float duration);
Tween& DOMoveX(Transform& transform, float worldX, float duration);
Tween& DOMoveY(Transform& transform, float worldY, float duration);
Tween& DOLocalMove(Transform& transform, Vector2 localTo, float duration);
Tween& DOLocalMoveX(Transform& transform, float localX, float duration);
Tween& DOLocalMoveY(Transform& transform, float localY, float duration);
// Rotation in degrees; see RotateMode. Fast reads the current angle in [0, 360) and goes to the
// whole-turn equivalent of `toDegrees` nearest to it.
Tween& DORotate(Transform& transform, float toDegrees, float duration,
                RotateMode mode = RotateMode::Fast);
Tween& DOLocalRotate(Transform& transform, float toDegrees, float duration,
                     RotateMode mode = RotateMode::Fast);
// Local scale.
Tween& DOScale(Transform& transform, Vector2 to, float duration);
Tween& DOScale(Transform& transform, float to, float duration);

// Alpha of a widget's colour (target: the widget; they die with it).
Tween& DOFade(Image& image, float toAlpha, float duration);
Tween& DOFade(TextLabel& label, float toAlpha, float duration);
// Any alpha: `get` and `set` reach it, `target` (may be null) is the key and the linked object.
Tween& DOFade(std::function<float()> get, std::function<void(float)> set, Object* target,
              float toAlpha, float duration);

// A float from `from` to `to`; `onStep` gets the current value at every step.
Tween& DOTweenFloat(float from, float to, float duration, std::function<void(float)> onStep);
// Any value reached through a getter (read once at the start) and a setter (every step).
Tween& To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween& To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
          float duration);
Tween& To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

Sequence& NewSequence();

// TweenManager::Current().KillTweensOf.
int KillTweensOf(const void* target, bool complete = false);

}  // namespace engine
