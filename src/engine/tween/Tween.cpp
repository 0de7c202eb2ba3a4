#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "engine/tween/Sequence.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TS_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define TS_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define TS_POISON(block, size) ((void)(block), (void)(size))
#define TS_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {

namespace {

// Frame times add up float steps: sixty steps of 1/60 may fall a hair short of one second. The
// engine's waits allow the same slack, so a 1 s tween and a 1 s wait end on the same frame.
constexpr double kTimeEpsilon = 1e-5;

// Free blocks of tweens and of their handle cells, by size class, kept for the next tween
// instead of going back to the heap. Main thread only, like tweens. The pool holds on to as many
// blocks as were ever alive at once; a freed block is poisoned for the address sanitizer (all but
// its first word, the free list's link), so a tween used after its death is still caught.
class BlockPool {
 public:
  static void* Take(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    Node* node = _free[c];
    if (!node) return ::operator new(BlockSize(c));
    TS_UNPOISON(node + 1, BlockSize(c) - sizeof(Node));
    _free[c] = node->next;
    return node;
  }

  static void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
      ::operator delete(block);
      return;
    }
    Node* node = static_cast<Node*>(block);
    node->next = _free[c];
    _free[c] = node;
    // All but the link, which the leak checker follows to see that the pool still holds them.
    TS_POISON(node + 1, BlockSize(c) - sizeof(Node));
  }

 private:
  struct Node {
    Node* next;
  };
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 16;  // blocks up to 1 KiB; bigger ones use the heap

  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
  static std::size_t BlockSize(std::size_t c) { return (c + 1) * kGranule; }

  static inline Node* _free[kClasses] = {};
};

// Hands the control block of a tween's handle cell out of the pool too.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT(google-explicit-constructor)
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace

void* Tween::operator new(std::size_t size) {
  return BlockPool::Take(size);
}

void Tween::operator delete(void* block, std::size_t size) noexcept {
  BlockPool::Give(block, size);
}

// ---------------------------------------------------------------- Tween

Tween::Tween(float duration)
    : _cell(std::allocate_shared<Tween*>(PoolAllocator<Tween*>{}, this)),
      _duration(std::max(0.0f, duration)) {}

// Handles read the cell, so clearing it makes every outstanding TweenHandle read as gone.
Tween::~Tween() {
  *_cell = nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  _curve.reset();
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  _curve = curve;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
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
  _relative = relative;
  return *this;
}

Tween& Tween::SetTarget(const void* id) {
  _target = id;
  return *this;
}

Tween& Tween::SetLink(Object* owner) {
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
  _onKill = std::move(fn);
  return *this;
}

bool Tween::IsPlaying() const {
  if (!IsActive()) return false;
  return _parent ? _parent->IsPlaying() : !_paused;
}

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops || _duration <= 0.0f) return static_cast<float>(_position);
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
  if (_duration <= 0.0f) return 0.0;
  // Inside a sequence an endless tween plays once; it would otherwise never let the slot end.
  if (_loops < 0) return _parent ? _duration : std::numeric_limits<double>::infinity();
  return static_cast<double>(_duration) * _loops;
}

bool Tween::CanComplete() const {
  return !_parent && std::isfinite(FullDuration());
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete && CanComplete() && !_completing) {
    Complete();
    return;
  }
  Die(true);
}

void Tween::Complete() {
  if (!IsActive() || _completing || !CanComplete()) return;
  if (_busy) {
    _completeRequested = true;
    return;
  }
  _touched = true;
  if (!Begin()) return;
  GoTo(FullDuration());
}

bool Tween::Begin() {
  if (LinkGone()) {
    Die(false);
    return false;
  }
  if (!_started) {
    _started = true;
    Startup();
  }
  return IsActive();
}

void Tween::Advance(float delta) {
  if (!IsActive() || _paused) return;
  _touched = true;
  if (LinkGone()) {
    Die(false);
    return;
  }
  if (!_started) {
    _delayElapsed += delta;
    if (_delayElapsed + kTimeEpsilon < _delay) return;
    // The part of the frame left after the delay already counts as play time.
    delta = std::max(0.0f, _delayElapsed - _delay);
    if (!Begin()) return;
  }
  GoTo(_position + delta);
}

void Tween::GoTo(double position) {
  _busy = true;
  for (;;) {
    double full = FullDuration();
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
      _completing = true;
      // Taken out (the tween dies right after): the callback may replace or clear the tween's
      // callbacks, and a copy of a capturing callback would allocate.
      if (auto fn = std::move(_onComplete)) fn();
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
  if (final || _duration <= 0.0f) {
    loop = std::max(1, _loops) - 1;
  } else {
    double whole = std::floor(position / _duration);
    loop = static_cast<int64_t>(whole);
    fraction = static_cast<float>((position - whole * _duration) / _duration);
    fraction = std::clamp(fraction, 0.0f, 1.0f);
  }
  _rendered = true;
  Render(loop, fraction);
}

void Tween::SeqGoTo(float time, bool silent) {
  if (!IsActive()) return;
  if (LinkGone()) {
    Die(false);
    return;
  }
  if (!_started) {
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
  if (atEnd && previous < full && IsActive()) {
    if (auto fn = _onComplete) fn();
  }
}

void Tween::Die(bool runCallbacks) {
  if (!IsActive()) return;
  _state = State::Dead;
  // Nothing of a destroyed object's runs, not even the callbacks it left behind.
  bool callbacks = runCallbacks && !LinkGone();
  OnDeath(callbacks);
  if (callbacks) {
    if (auto fn = std::move(_onKill)) fn();
  }
}

// ---------------------------------------------------------------- TweenHandle

TweenHandle::TweenHandle(Tween& tween) : _cell(tween._cell) {}

Tween* TweenHandle::Get() const {
  if (!_cell || !*_cell) return nullptr;
  Tween* t = *_cell;
  return t->IsActive() ? t : nullptr;
}

void TweenHandle::Kill(bool complete) {
  if (Tween* t = Get()) t->Kill(complete);
}

void TweenHandle::Complete() {
  if (Tween* t = Get()) t->Complete();
}

}  // namespace engine
