/*
 * Animates floats, vectors and colors over time, alone or arranged on a sequence's timeline. A
 * creation function wraps a getter and a setter in a tween and hands it to the current manager,
 * which owns it until a sequence adopts it or it dies. Each manager update advances its own
 * tweens: the delay runs out, the start value is read, and the position is turned into a loop
 * number and a fraction that Render maps to a value. A sequence does the same for its own length,
 * then moves its children to the matching time. Callbacks may create, kill or complete tweens in
 * mid-step, so death only marks a tween and the memory goes at the end of an update.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UI.h"

namespace engine {

namespace {

// Frame times add up float steps: sixty steps of 1/60 may fall a hair short of one second. The
// engine's waits allow the same slack, so a 1 s tween and a 1 s wait end on the same frame.
constexpr double kTimeEpsilon = 1e-5;

// The manager that new tweens go to. Each registered manager remembers the one before it and puts
// it back when destroyed.
TweenManager* g_current = nullptr;

// --- Arithmetic on the tweened value types.
float Mix(float a, float b, float t) {
  // The factor is not clamped, because incremental loops pass values above 1: from 10 to 14 at 2.5
  // gives 20.
  return a + (b - a) * t;
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * t;
}
Color Mix(Color a, Color b, float t) {
  return Color::Lerp(a, b, t);
}
float Plus(float a, float b) {
  return a + b;
}
Vector2 Plus(Vector2 a, Vector2 b) {
  return a + b;
}
// Sums all four channels, alpha included, without clamping.
Color Plus(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A value read through a getter when the tween starts and written through a setter every step.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
      : Tween(duration), _get(std::move(get)), _set(std::move(set)), _given(end) {}

 protected:
  // Runs when play begins, not at creation, so a delayed tween starts from whatever the value is
  // by then. A start of 3 and a given 5 end at 8 if relative, at 5 if not.
  void Startup() override {
    _start = _get();
    _end = relative() ? Plus(_start, _given) : _given;
  }

  void Render(int64_t loop, float fraction) override {
    // Odd yoyo loops mirror the fraction before easing, so the way back retraces the same curve: a
    // quarter into loop 1 is eased as 0.75.
    bool backwards = loopType() == LoopType::Yoyo && loop % 2 == 1;
    float e = EasedFraction(backwards ? 1.0f - fraction : fraction);
    if (loopType() == LoopType::Incremental) {
      // Each finished loop adds one whole start-to-end distance. Three loops from 0 to 10 end with
      // loop 2 and an eased 1, which is factor 3 and value 30.
      _set(Mix(_start, _end, static_cast<float>(loop) + e));
    } else if (e == 1.0f) {
      _set(_end);  // exactly, not start + (end - start), which may round off
    } else if (e == 0.0f) {
      _set(_start);
    } else {
      _set(Mix(_start, _end, e));
    }
  }

  std::function<T()> _get;
  std::function<void(T)> _set;
  T _given;
  T _start{};
  T _end{};
};

// Differs from a plain float tween only in how the start and end angles are chosen; stepping is
// inherited.
class RotateTween final : public ValueTween<float> {
 public:
  RotateTween(std::function<float()> get, std::function<void(float)> set, float to, float duration,
              RotateMode mode)
      : ValueTween<float>(std::move(get), std::move(set), to, duration), _mode(mode) {}

 private:
  void Startup() override {
    float current = _get();
    if (_mode == RotateMode::Fast) {
      // Brings the start into 0 to 360 first: -90 becomes 270. A relative 30 then ends at 300. The
      // end itself is not wrapped, so it may lie outside that range and the motion stays
      // continuous.
      float start = std::fmod(current, 360.0f);
      if (start < 0.0f) start += 360.0f;
      if (start >= 360.0f) start = 0.0f;  // fmod of a tiny negative, rounded up
      _start = start;
      _end = relative() ? start + _given : start + math::DeltaAngle(start, _given);
    } else if (_mode == RotateMode::FastBeyond360) {
      // Takes both angles as they are, so going from 10 to 720 really turns through 710 degrees.
      _start = current;
      _end = relative() ? current + _given : _given;
    } else {
      // The remaining modes add the given angle to the current one whether or not the tween is
      // relative.
      _start = current;
      _end = current + _given;
    }
  }

  RotateMode _mode;
};

template <class T>
Tween& AddValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  // The manager takes ownership. The returned reference is for setting the tween up; code that
  // keeps hold of a tween for longer should use a TweenHandle, which notices when it is gone.
  return TweenManager::Current().Add(
      std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration));
}

// Transform tweens are keyed by and die with the transform's object.
Tween& OnTransform(Tween& tween, Transform& transform) {
  // Without an owning object there is nothing to link to, so the transform must then outlive the
  // tween: the getter and setter hold a plain pointer to it.
  if (GameObject* owner = transform.gameObject()) {
    tween.SetTarget(owner).SetLink(owner);
  } else {
    tween.SetTarget(&transform);
  }
  return tween;
}

Tween& Rotate(Transform& transform, float to, float duration, RotateMode mode, bool world) {
  Transform* t = &transform;
  std::function<float()> get = [t, world] { return world ? t->rotation() : t->localRotation(); };
  std::function<void(float)> set = [t, world](float v) {
    world ? t->SetRotation(v) : t->SetLocalRotation(v);
  };
  return OnTransform(TweenManager::Current().Add(std::make_unique<RotateTween>(
                         std::move(get), std::move(set), to, duration, mode)),
                     transform);
}

template <class Widget>
Tween& FadeWidget(Widget& widget, float toAlpha, float duration) {
  // Only alpha is read and written, so other code can change the remaining channels meanwhile. The
  // tween is keyed by the widget, not by its game object.
  Widget* w = &widget;
  Tween& tween = AddValue<float>([w] { return w->color.a; }, [w](float a) { w->color.a = a; },
                                 toAlpha, duration);
  return tween.SetTarget(w).SetLink(w);
}

}  // namespace

// ---------------------------------------------------------------- Tween

Tween::Tween(float duration)
    : _cell(std::make_shared<Tween*>(this)), _duration(std::max(0.0f, duration)) {}

// Handles read the cell, so clearing it makes every outstanding TweenHandle read as gone.
Tween::~Tween() {
  *_cell = nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  // A curve takes precedence in EasedFraction, so it has to go or the named ease would have no
  // effect.
  _curve.reset();
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  _curve = curve;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count means endless and is stored as -1; zero is raised to one loop.
  _loops = loops < 0 ? -1 : std::max(1, loops);
  _loopType = type;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  _delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  _unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Read in Startup, so changing it after play has begun does nothing.
  _relative = relative;
  return *this;
}

Tween& Tween::SetTarget(const void* id) {
  _target = id;
  return *this;
}

Tween& Tween::SetLink(Object* owner) {
  // Records that an owner was given at all, separately from the link itself. Passing null removes
  // the link.
  _linked = owner != nullptr;
  _link = owner;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  _onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  _onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  // Runs after a normal finish as well as after Kill, since both end in Die.
  _onKill = std::move(fn);
  return *this;
}

bool Tween::IsPlaying() const {
  if (!IsActive()) return false;
  // A child follows its parent and its own pause flag is not consulted. A tween still waiting out
  // its delay counts as playing.
  return _parent ? _parent->IsPlaying() : !_paused;
}

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops || _duration <= 0.0f) return static_cast<float>(_position);
  // At the very end the remainder would be 0, so the full loop length is returned instead. With
  // three loops of 2 s, position 5 gives 1 and position 6 gives 2. The delay is not part of the
  // position.
  if (_position >= FullDuration()) return _duration;
  return static_cast<float>(std::fmod(_position, static_cast<double>(_duration)));
}

float Tween::Duration(bool includeLoops) const {
  return includeLoops ? static_cast<float>(FullDuration()) : _duration;
}

float Tween::EasedFraction(float fraction) const {
  return _curve ? _curve->Evaluate(fraction) : EvaluateEase(_ease, fraction);
}

double Tween::FullDuration() const {
  // Comes before the loop check, so a tween without length is finite even when set to loop
  // endlessly.
  if (_duration <= 0.0f) return 0.0;
  // Inside a sequence an endless tween plays once; it would otherwise never let the slot end.
  if (_loops < 0) return _parent ? _duration : std::numeric_limits<double>::infinity();
  return static_cast<double>(_duration) * _loops;
}

// Children are excluded because their parent decides their position, and endless tweens because
// they have no end to jump to.
bool Tween::CanComplete() const {
  return !_parent && std::isfinite(FullDuration());
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  // Completing ends in Die too, through GoTo. During the tween's own completion callback that path
  // is closed, so Kill goes straight to Die instead of completing twice. A tween that cannot
  // complete dies where it stands.
  if (complete && CanComplete() && !_completing) {
    Complete();
    return;
  }
  Die(true);
}

void Tween::Complete() {
  if (!IsActive() || _completing || !CanComplete()) return;
  // Called from one of this tween's own callbacks: GoTo is already on the stack, so the request is
  // left for its loop to pick up.
  if (_busy) {
    _completeRequested = true;
    return;
  }
  _touched = true;
  // Starts the tween directly, which skips any delay that is left but still reads the start value.
  if (!Begin()) return;
  GoTo(FullDuration());
}

bool Tween::Begin() {
  if (LinkGone()) {
    Die(false);
    return false;
  }
  if (!_started) {
    // Set before Startup so that the start value is captured once. Startup calls the user's
    // getter, which may kill the tween; hence the check on return.
    _started = true;
    Startup();
  }
  return IsActive();
}

void Tween::Advance(float delta) {
  if (!IsActive() || _paused) return;
  // Set even while the delay is running: from the first update on, a sequence can no longer adopt
  // this tween.
  _touched = true;
  if (LinkGone()) {
    Die(false);
    return;
  }
  if (!_started) {
    // With a delay of 0.5 and steps of 0.3, the second step reaches 0.6, so the tween starts 0.1 s
    // in.
    _delayElapsed += delta;
    if (_delayElapsed + kTimeEpsilon < _delay) return;
    // The part of the frame left after the delay already counts as play time.
    delta = std::max(0.0f, _delayElapsed - _delay);
    if (!Begin()) return;
  }
  GoTo(_position + delta);
}

// Moves to a position, runs the callbacks and, at the end, kills the tween. Render and the update
// callback can each kill it, so activity is checked after both. The loop goes round a second time
// only to honour a Complete requested meanwhile.
void Tween::GoTo(double position) {
  _busy = true;
  for (;;) {
    double full = FullDuration();
    // The full length is infinite for an endless tween, so this stays false for it. A position
    // just short of the end snaps to it: 0.999995 of 1 s counts as finished.
    bool final = position >= full - kTimeEpsilon;
    if (final) position = full;
    _position = position;
    RenderAt(position, final);
    if (!IsActive()) break;
    if (_onUpdate) _onUpdate();
    if (!IsActive()) break;
    if (_completeRequested && !final) {
      // A callback asked for Complete while we were rendering; finish now rather than recurse.
      _completeRequested = false;
      position = full;
      continue;
    }
    if (final) {
      // While this is set, Kill and Complete from the callback cannot complete the tween again. If
      // the callback kills it, the Die below does nothing.
      _completing = true;
      // A copy: the callback may replace or clear the tween's callbacks.
      if (auto fn = _onComplete) fn();
      _completing = false;
      Die(true);
    }
    break;
  }
  _busy = false;
  _completeRequested = false;
}

void Tween::RenderAt(double position, bool final) {
  int64_t loop = 0;
  float fraction = 1.0f;
  // The end is handled apart because dividing would start a loop too many: at position 6 with
  // three 2 s loops it gives loop 3, fraction 0, instead of loop 2, fraction 1. Position 5 takes
  // the other branch and gives loop 2, fraction 0.5.
  if (final || _duration <= 0.0f) {
    loop = std::max(1, _loops) - 1;
  } else {
    double whole = std::floor(position / _duration);
    loop = static_cast<int64_t>(whole);
    fraction = static_cast<float>((position - whole * _duration) / _duration);
    fraction = std::clamp(fraction, 0.0f, 1.0f);
  }
  // Lets SeqGoTo tell a first step at position 0, which must be drawn, from a repeated one.
  _rendered = true;
  Render(loop, fraction);
}

// Places a child at a time counted from its slot's start, delay included: with a delay of 1, time
// 2.5 is position 1.5. Unlike GoTo it does not kill the child at the end, because the sequence may
// loop or play back through it.
void Tween::SeqGoTo(float time, bool silent) {
  if (!IsActive()) return;
  if (LinkGone()) {
    Die(false);
    return;
  }
  if (!_started) {
    // The start value is not read until the delay has passed. Once started, a time inside the
    // delay is clamped to position 0, which puts the start value back.
    if (time < _delay) return;
    if (!Begin()) return;
  }
  double full = FullDuration();
  double position = std::clamp(static_cast<double>(time) - _delay, 0.0, full);
  // Finished or waiting tweens stay put: re-setting their value every frame would fight whoever
  // else moves the property meanwhile.
  if (_rendered && position == _position) return;
  double previous = _position;
  _position = position;
  bool atEnd = position >= full;
  RenderAt(position, atEnd);
  if (silent || !IsActive()) return;
  if (_onUpdate) _onUpdate();
  // Fires only on arriving at the end from before it, so once per forward pass and not when
  // playing backwards.
  if (atEnd && previous < full && IsActive()) {
    if (auto fn = _onComplete) fn();
  }
}

void Tween::Die(bool runCallbacks) {
  if (!IsActive()) return;
  // Marked dead before any callback runs, so a Kill from inside one returns at once and the kill
  // callback runs a single time. A sequence's children die before its own callback.
  _state = State::Dead;
  // Nothing of a destroyed object's runs, not even the callbacks it left behind.
  bool callbacks = runCallbacks && !LinkGone();
  OnDeath(callbacks);
  if (callbacks) {
    if (auto fn = std::move(_onKill)) fn();
  }
}

// ---------------------------------------------------------------- Sequence

Sequence::Sequence() : Tween(0.0f), _playhead(-1.0f) {
  // Linear easing makes the timeline run at even speed. The playhead starts at -1, before time 0,
  // so that callbacks placed at 0 count as passed on the first step.
  SetEase(Ease::Linear);
}

Sequence::~Sequence() = default;

bool Sequence::CanBuild(const char* what) const {
  // Building has to be finished before the manager's first update of the sequence, even if it has
  // a delay.
  if (!IsActive() || _touched) {
    Log::Warning(std::string("Sequence: ") + what + " ignored, the sequence already started");
    return false;
  }
  return true;
}

void Sequence::AddEntry(Entry entry) {
  // Entries stay sorted by time, and a new one goes after those with an equal time, so
  // simultaneous entries run in the order they were added.
  auto at = std::upper_bound(_entries.begin(), _entries.end(), entry.at,
                             [](float t, const Entry& e) { return t < e.at; });
  _entries.insert(at, std::move(entry));
}

// Moves a tween from the manager into this sequence. Walking up the parents keeps a sequence from
// being put inside itself or one of its descendants. The object stays at the same address, so
// existing references and handles still work.
Sequence& Sequence::Adopt(Tween& tween, float at) {
  if (!CanBuild("adding a tween")) return *this;
  bool ancestor = false;
  for (const Tween* t = this; t; t = t->_parent)
    ancestor = ancestor || t == &tween;
  if (ancestor || !tween.IsActive() || tween._touched || tween._parent ||
      tween._manager != _manager) {
    Log::Warning("Sequence: only a fresh tween of the same manager can be added; ignored");
    return *this;
  }
  std::unique_ptr<Tween> owned = _manager->Release(&tween);
  if (!owned) return *this;
  // Must come before FullDuration is read: with a parent an endless tween counts as one loop,
  // without one it would make the sequence infinitely long.
  owned->_parent = this;
  at = std::max(0.0f, at);
  // Placed at 1 with a delay of 0.5 and two loops of 2 s, the child ends at 5.5. The length is
  // measured here, so a child's delay, loops and duration should be set before it is added.
  float end = at + owned->_delay + static_cast<float>(owned->FullDuration());
  SetTweenDuration(std::max(Duration(false), end));
  _lastStart = at;
  AddEntry({at, std::move(owned), {}});
  return *this;
}

Sequence& Sequence::Append(Tween& tween) {
  return Adopt(tween, Duration(false));
}

Sequence& Sequence::Join(Tween& tween) {
  // Starts together with the latest addition: after a 2 s tween and an appended one, both the
  // appended and the joined tween begin at 2.
  return Adopt(tween, _lastStart);
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
  return Adopt(tween, atTime);
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!CanBuild("AppendInterval")) return *this;
  // A Join after this starts with the gap, not after it. No entry is stored; the sequence just
  // gets longer.
  _lastStart = Duration(false);
  SetTweenDuration(_lastStart + std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return InsertCallback(Duration(false), std::move(fn));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  if (!CanBuild("adding a callback")) return *this;
  atTime = std::max(0.0f, atTime);
  // A callback beyond the current end stretches the sequence, as it would otherwise not be
  // reached.
  SetTweenDuration(std::max(Duration(false), atTime));
  _lastStart = atTime;
  // The null tween is what marks an entry as a callback in MoveTo.
  AddEntry({atTime, nullptr, std::move(fn)});
  return *this;
}

// Turns a loop and fraction into a playhead time. Going from loop 0 to loop 2 in one step plays to
// the end, rewinds silently, plays to the end, rewinds, then moves into loop 2. With yoyo there is
// no rewind: the playhead runs back from the end.
void Sequence::Render(int64_t loop, float fraction) {
  bool yoyo = loopType() == LoopType::Yoyo;
  float length = Duration(false);
  if (loop < _loop) {
    // Only a nested sequence goes back a loop (its parent rewinds or plays back through it): it
    // restarts from the top and plays forward to the asked-for point.
    MoveTo(0.0f, true);
    _loop = 0;
    _playhead = -1.0f;
  }
  // Play out every loop end between the last step and this one, so each entry sees its end (and
  // its callbacks) once per loop even when a long frame skips whole loops.
  while (_loop < loop) {
    bool backwards = yoyo && _loop % 2 == 1;
    MoveTo(backwards ? 0.0f : length, false);
    if (!IsActive()) return;
    ++_loop;
    if (!yoyo) {
      MoveTo(0.0f, true);
      _playhead = -1.0f;  // so callbacks at time 0 fire again
    }
  }
  bool backwards = yoyo && loop % 2 == 1;
  // Clamped so that an ease that overshoots cannot push the playhead off the timeline. At length 4
  // an eased 0.25 is time 1.
  float eased = std::clamp(EasedFraction(backwards ? 1.0f - fraction : fraction), 0.0f, 1.0f);
  MoveTo(eased * length, false);
}

// Walks the entries in order going forward and in reverse going back, so when several tweens drive
// one property, the earliest of them has the last word on a rewind. A silent move sets values
// without firing callbacks.
void Sequence::MoveTo(float time, bool silent) {
  float from = _playhead;
  // Entries are read by index: a callback may create tweens, never add entries here (the
  // sequence has started), but it may kill the sequence, which ends the walk.
  if (time >= from) {
    for (size_t i = 0; i < _entries.size() && IsActive(); ++i) {
      Entry& e = _entries[i];
      if (e.tween) {
        // Tweens not yet reached are left alone, so each reads its start value after the earlier
        // ones have had their effect.
        if (time >= e.at) e.tween->SeqGoTo(time - e.at, silent);
      } else if (!silent && from < e.at && e.at <= time) {
        if (auto fn = e.callback) fn();
      }
    }
  } else {
    for (size_t i = _entries.size(); i-- > 0 && IsActive();) {
      Entry& e = _entries[i];
      if (e.tween) {
        // Children that never started have nothing to undo. The others are held at 0 or later,
        // which returns a tween lying wholly after the new time to its start value.
        if (e.tween->_started) e.tween->SeqGoTo(std::max(0.0f, time - e.at), silent);
      } else if (!silent && time <= e.at && e.at < from) {
        if (auto fn = e.callback) fn();
      }
    }
  }
  _playhead = time;
}

void Sequence::OnDeath(bool runCallbacks) {
  // Children are only marked dead here; they are freed with the sequence's entries.
  for (Entry& e : _entries)
    if (e.tween) e.tween->Die(runCallbacks);
}

// ---------------------------------------------------------------- TweenHandle

TweenHandle::TweenHandle(Tween& tween) : _cell(tween._cell) {}

Tween* TweenHandle::Get() const {
  if (!_cell || !*_cell) return nullptr;
  Tween* t = *_cell;
  // A dead tween may still be in memory until the next sweep, so it is reported as gone here too.
  return t->IsActive() ? t : nullptr;
}

void TweenHandle::Kill(bool complete) {
  if (Tween* t = Get()) t->Kill(complete);
}

void TweenHandle::Complete() {
  if (Tween* t = Get()) t->Complete();
}

// ---------------------------------------------------------------- TweenManager

TweenManager::TweenManager() : _previous(g_current), _registered(true) {
  g_current = this;
}

// Leaves the current manager untouched, so the spare does not take the place of a real one.
TweenManager::TweenManager(SpareTag) {}

TweenManager::~TweenManager() {
  // A manager that is no longer the newest leaves the current one in place.
  if (_registered && g_current == this) g_current = _previous;
  // Destruction is silent: callbacks would reach into objects that are already gone.
  _tweens.clear();
}

TweenManager& TweenManager::Current() {
  if (g_current) return *g_current;
  static TweenManager spare{SpareTag{}};
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Error("Tween created with no tween manager running; it will never play");
  }
  return spare;
}

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
  // Adopt compares this to make sure that a tween and its sequence belong to the same manager.
  // Tweens are held by pointer, so growing the list does not move them.
  tween->_manager = this;
  _tweens.push_back(std::move(tween));
  return *_tweens.back();
}

Sequence& TweenManager::NewSequence() {
  auto* seq = new Sequence();
  Add(std::unique_ptr<Tween>(seq));
  return *seq;
}

std::unique_ptr<Tween> TweenManager::Release(Tween* tween) {
  // Searches from the back, where freshly made tweens are. The emptied slot stays in place, so an
  // index loop running further up the stack keeps its positions; Update removes it later.
  for (auto it = _tweens.rbegin(); it != _tweens.rend(); ++it)
    if (it->get() == tween) return std::move(*it);
  return nullptr;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (_updating) return;  // from a callback: the running update covers this frame already
  _updating = true;
  // Up to the count at the start: tweens made by callbacks wait for the next frame.
  size_t count = _tweens.size();
  // Uses an index and looks the slot up each time, since a callback may add tweens and make the
  // vector reallocate, or empty a slot by adopting.
  for (size_t i = 0; i < count; ++i) {
    Tween* t = _tweens[i].get();
    if (t) t->Advance(t->_unscaled ? unscaledDelta : scaledDelta);
  }
  _updating = false;
  // Dead tweens and empty slots go here, once no tween is being advanced. A plain reference to a
  // finished tween is invalid after this.
  std::erase_if(_tweens, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  // Null is no key: it would otherwise match tweens whose target was set to null.
  if (!target) return 0;
  int killed = 0;
  size_t count = _tweens.size();
  // Only the manager's own tweens are searched; one inside a sequence is not found by its target.
  // Tweens created by callbacks during the loop are not visited.
  for (size_t i = 0; i < count; ++i) {
    Tween* t = _tweens[i].get();
    if (t && t->IsActive() && t->_target == target) {
      t->Kill(complete);
      ++killed;
    }
  }
  return killed;
}

void TweenManager::KillAll(bool complete) {
  size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i)
    if (Tween* t = _tweens[i].get()) t->Kill(complete);
}

int TweenManager::ActiveCount() const {
  // A sequence counts as one, whatever it contains.
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                        [](const auto& t) { return t && t->IsActive(); }));
}

// ---------------------------------------------------------------- creation

Tween& DOMove(Transform& transform, Vector2 worldTo, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<Vector2>([t] { return t->position(); },
                                       [t](Vector2 v) { t->SetPosition(v); }, worldTo, duration),
                     transform);
}

Tween& DOMoveX(Transform& transform, float worldX, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<float>([t] { return t->position().x; },
                                     [t](float x) {
                                       // Reads the other axis anew at each step, so this can run
                                       // alongside a DOMoveY or other code that changes y.
                                       t->SetPosition({x, t->position().y});
                                     },
                                     worldX, duration),
                     transform);
}

Tween& DOMoveY(Transform& transform, float worldY, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<float>([t] { return t->position().y; },
                                     [t](float y) {
                                       t->SetPosition({t->position().x, y});
                                     },
                                     worldY, duration),
                     transform);
}

Tween& DOLocalMove(Transform& transform, Vector2 localTo, float duration) {
  Transform* t = &transform;
  return OnTransform(
      AddValue<Vector2>([t] { return t->localPosition(); },
                        [t](Vector2 v) { t->SetLocalPosition(v); }, localTo, duration),
      transform);
}

Tween& DOLocalMoveX(Transform& transform, float localX, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<float>([t] { return t->localPosition().x; },
                                     [t](float x) {
                                       t->SetLocalPosition({x, t->localPosition().y});
                                     },
                                     localX, duration),
                     transform);
}

Tween& DOLocalMoveY(Transform& transform, float localY, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<float>([t] { return t->localPosition().y; },
                                     [t](float y) {
                                       t->SetLocalPosition({t->localPosition().x, y});
                                     },
                                     localY, duration),
                     transform);
}

Tween& DORotate(Transform& transform, float toDegrees, float duration, RotateMode mode) {
  return Rotate(transform, toDegrees, duration, mode, true);
}

Tween& DOLocalRotate(Transform& transform, float toDegrees, float duration, RotateMode mode) {
  return Rotate(transform, toDegrees, duration, mode, false);
}

Tween& DOScale(Transform& transform, Vector2 to, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<Vector2>([t] { return t->localScale(); },
                                       [t](Vector2 s) { t->SetLocalScale(s); }, to, duration),
                     transform);
}

Tween& DOScale(Transform& transform, float to, float duration) {
  // Uses the same factor on both axes.
  return DOScale(transform, Vector2{to, to}, duration);
}

Tween& DOFade(Image& image, float toAlpha, float duration) {
  return FadeWidget(image, toAlpha, duration);
}

Tween& DOFade(TextLabel& label, float toAlpha, float duration) {
  return FadeWidget(label, toAlpha, duration);
}

Tween& DOFade(std::function<float()> get, std::function<void(float)> set, Object* target,
              float toAlpha, float duration) {
  // A null target gives a tween that has no link and that KillTweensOf cannot find.
  return AddValue<float>(std::move(get), std::move(set), toAlpha, duration)
      .SetTarget(target)
      .SetLink(target);
}

Tween& DOTweenFloat(float from, float to, float duration, std::function<void(float)> onStep) {
  // The getter returns a constant, so the start is fixed at creation. If made relative, the end
  // becomes the sum: 2 and 5 run from 2 to 7.
  return AddValue<float>([from] { return from; }, std::move(onStep), to, duration);
}

Tween& To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  // No target or link is set on any of the To variants. If the functions refer to an object, the
  // caller should add SetLink so that the tween stops with it.
  return AddValue<float>(std::move(get), std::move(set), end, duration);
}

Tween& To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
          float duration) {
  return AddValue<Vector2>(std::move(get), std::move(set), end, duration);
}

Tween& To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return AddValue<Color>(std::move(get), std::move(set), end, duration);
}

Sequence& NewSequence() {
  return TweenManager::Current().NewSequence();
}

int KillTweensOf(const void* target, bool complete) {
  return TweenManager::Current().KillTweensOf(target, complete);
}

}  // namespace engine
