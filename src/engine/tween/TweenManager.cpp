/*
 * Keeps tweens in a list of slots and advances them by index. New tweens are appended, while
 * finished or killed ones and the null slots left by Release stay in place until the end of
 * Update, which compacts the list. Loops that may run callbacks stop at the count they started
 * with, so a callback can add or kill tweens without shifting the slots being walked.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"

namespace engine {

namespace {

TweenManager* g_current = nullptr;

}  // namespace

TweenManager::TweenManager() : _previous(g_current), _registered(true) {
  g_current = this;
}

// Leaves _registered false and g_current alone, so the spare never becomes the current manager.
TweenManager::TweenManager(SpareTag) {}

TweenManager::~TweenManager() {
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
  tween->_manager = this;
  _tweens.push_back(std::move(tween));
  return *_tweens.back();
}

Sequence& TweenManager::NewSequence() {
  auto* seq = new Sequence();
  Add(std::unique_ptr<Tween>(seq));
  return *seq;
}

// Searches from the back, where a just-added tween sits, and leaves a null slot instead of
// erasing, so indexes held by a running Update stay valid.
std::unique_ptr<Tween> TweenManager::Release(Tween* tween) {
  for (auto it = _tweens.rbegin(); it != _tweens.rend(); ++it)
    if (it->get() == tween) return std::move(*it);
  return nullptr;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (_updating) return;  // from a callback: the running update covers this frame already
  _updating = true;
  // Up to the count at the start: tweens made by callbacks wait for the next frame.
  size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // Read by index each time, since a callback that adds a tween may reallocate the vector.
    Tween* t = _tweens[i].get();
    if (t) t->Advance(t->_unscaled ? unscaledDelta : scaledDelta);
  }
  _updating = false;
  std::erase_if(_tweens, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  // Tweens without a target would otherwise all match a null key.
  if (!target) return 0;
  int killed = 0;
  size_t count = _tweens.size();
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
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                        [](const auto& t) { return t && t->IsActive(); }));
}

int KillTweensOf(const void* target, bool complete) {
  return TweenManager::Current().KillTweensOf(target, complete);
}

}  // namespace engine
