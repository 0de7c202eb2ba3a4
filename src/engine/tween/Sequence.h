// A sequence: a timeline of tweens, pauses and callbacks, played as one tween (see Tween.h for
// timing, callbacks and the lifetime of the Sequence& the calls return).
//
// Ownership. NewSequence adds the sequence to TweenManager::Current() like any tween. A tween
// added to a sequence leaves its manager's list: from then on the sequence owns it and kills it
// with itself, and KillTweensOf no longer matches it (give the sequence the target instead).
//
// When. Main thread only. A call that adds to a sequence that already started is ignored with a
// logged warning, as is adding a tween that is not fresh or belongs to another manager, or a
// sequence that would end up inside itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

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

// Starts a sequence in TweenManager::Current(), for building right away.
Sequence& NewSequence();

}  // namespace engine
