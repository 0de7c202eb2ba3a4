// The tween manager, the runner of an engine's tweens (Engine::tweens()). See Tween.h for what a
// tween does within an update.
//
// Ownership. The manager owns every free-standing tween and sequence it was given (a sequence
// owns the tweens inside it). Destroying the manager drops them all silently: no callbacks run.
//
// When. Main thread only. Update, KillTweensOf and KillAll may be called from tween callbacks; an
// Update from inside an Update does nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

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

// TweenManager::Current().KillTweensOf: the key of transform tweens is the Transform's
// GameObject, of fades the faded component (see TweenCreation.h).
int KillTweensOf(const void* target, bool complete = false);

}  // namespace engine
