#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence::Sequence() : Tween(0.0f), _playhead(-1.0f) {
  SetEase(Ease::Linear);
}

Sequence::~Sequence() = default;

bool Sequence::CanBuild(const char* what) const {
  if (!IsActive() || _touched) {
    Log::Warning(std::string("Sequence: ") + what + " ignored, the sequence already started");
    return false;
  }
  return true;
}

void Sequence::AddEntry(Entry entry) {
  auto at = std::upper_bound(_entries.begin(), _entries.end(), entry.at,
                             [](float t, const Entry& e) { return t < e.at; });
  _entries.insert(at, std::move(entry));
}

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
  owned->_parent = this;
  at = std::max(0.0f, at);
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
  return Adopt(tween, _lastStart);
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
  return Adopt(tween, atTime);
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!CanBuild("AppendInterval")) return *this;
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
  SetTweenDuration(std::max(Duration(false), atTime));
  _lastStart = atTime;
  AddEntry({atTime, nullptr, std::move(fn)});
  return *this;
}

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
  float eased = std::clamp(EasedFraction(backwards ? 1.0f - fraction : fraction), 0.0f, 1.0f);
  MoveTo(eased * length, false);
}

void Sequence::MoveTo(float time, bool silent) {
  float from = _playhead;
  // Entries are read by index: a callback may create tweens, never add entries here (the
  // sequence has started), but it may kill the sequence, which ends the walk.
  if (time >= from) {
    for (size_t i = 0; i < _entries.size() && IsActive(); ++i) {
      Entry& e = _entries[i];
      if (e.tween) {
        if (time >= e.at) e.tween->SeqGoTo(time - e.at, silent);
      } else if (!silent && from < e.at && e.at <= time) {
        if (auto fn = e.callback) fn();
      }
    }
  } else {
    for (size_t i = _entries.size(); i-- > 0 && IsActive();) {
      Entry& e = _entries[i];
      if (e.tween) {
        if (e.tween->_started) e.tween->SeqGoTo(std::max(0.0f, time - e.at), silent);
      } else if (!silent && time <= e.at && e.at < from) {
        if (auto fn = e.callback) fn();
      }
    }
  }
  _playhead = time;
}

void Sequence::OnDeath(bool runCallbacks) {
  for (Entry& e : _entries)
    if (e.tween) e.tween->Die(runCallbacks);
}

Sequence& NewSequence() {
  return TweenManager::Current().NewSequence();
}

}  // namespace engine
