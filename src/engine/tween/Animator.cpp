/*
 * A small state machine that fades a FadeGroup between the alphas of its states. Triggers and
 * bools are only recorded when set; Update reads them through TryStart while no transition runs,
 * then advances the transition and applies the blended alpha. An empty _next means no transition
 * is running, and _current stays the old state until the new one is fully reached.
 */
#include "engine/tween/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIFadeGroup.h"

namespace engine {

// A trigger waits until a transition uses it or it is reset; setting it twice before that counts
// once.
void Animator::SetTrigger(const std::string& name) {
  if (std::find(_triggers.begin(), _triggers.end(), name) == _triggers.end())
    _triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  std::erase(_triggers, name);
}

void Animator::SetBool(const std::string& name, bool value) {
  _bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = _bools.find(name);
  return it != _bools.end() && it->second;
}

const std::string& Animator::CurrentStateName(int /*layer*/) const {
  return _current;
}
bool Animator::IsInState(const std::string& name, int /*layer*/) const {
  return _next.empty() && _current == name;
}
bool Animator::IsInTransition(int /*layer*/) const {
  return !_next.empty();
}
const std::string& Animator::NextStateName() const {
  return _next;
}

const Animator::State* Animator::Find(const std::string& name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// Jumps at once, dropping a running transition. Waiting triggers stay, and onStateEntered is not
// called.
void Animator::Play(const std::string& state) {
  _current = state;
  _next.clear();
  _elapsed = _duration = 0.0f;
  ApplyAlpha();
}

void Animator::Awake() {
  // A state chosen by an earlier Play is kept.
  if (_current.empty())
    Play(!entryState.empty() ? entryState : states.empty() ? std::string() : states.front().name);
}

bool Animator::TryStart() {
  // The first transition in list order that can fire wins.
  for (const Transition& t : transitions) {
    if (!t.from.empty() && t.from != _current) continue;
    // An empty `from` matches every state. Without this check, a bool that stays set would restart
    // the transition into the current state again and again.
    if (t.to == _current && t.from.empty()) continue;
    bool fire = false;
    if (!t.trigger.empty()) {
      auto it = std::find(_triggers.begin(), _triggers.end(), t.trigger);
      if (it != _triggers.end()) {
        // Used up here, so one SetTrigger starts one transition.
        _triggers.erase(it);
        fire = true;
      }
    } else if (!t.boolParameter.empty()) {
      fire = GetBool(t.boolParameter) == t.boolValue;
    }
    if (!fire) continue;
    _next = t.to;
    _elapsed = 0.0f;
    _duration = std::max(0.0f, t.duration);
    return true;
  }
  return false;
}

void Animator::ApplyAlpha() {
  auto* group = gameObject() ? gameObject()->GetComponent<FadeGroup>() : nullptr;
  if (!group) return;
  const State* from = Find(_current);
  const State* to = _next.empty() ? nullptr : Find(_next);
  if (!to) {
    if (from && from->alpha) group->alpha = *from->alpha;
    return;
  }
  float a = from && from->alpha ? *from->alpha : group->alpha;
  float b = to->alpha ? *to->alpha : a;
  // Fading from 1 to 0 with 0.1 of 0.4 seconds gone gives t = 0.25 and alpha 0.75. A zero duration
  // goes straight to the end.
  float t = _duration > 0.0f ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
  group->alpha = a + (b - a) * t;
}

void Animator::Update() {
  if (_next.empty() && !TryStart()) return;
  _elapsed += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  ApplyAlpha();
  // The small margin lets a sum of frame times that rounds just short of the duration still
  // finish.
  if (_elapsed + 1e-6f >= _duration) {
    _current = _next;
    _next.clear();
    ApplyAlpha();
    // Called last, when the new state is already in place, so the callback may itself call Play.
    if (onStateEntered) onStateEntered(_current);
  }
}

}  // namespace engine
