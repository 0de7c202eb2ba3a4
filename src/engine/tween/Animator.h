// A small animation state machine: named states on layer 0, triggers and boolean parameters,
// and transitions that take a time. A state may carry an opacity that the object's FadeGroup
// follows, blended across a transition; that covers fades in and out of toasts, dialogs and
// the screen fader.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  struct State {
    std::string name;
    // Opacity the object's FadeGroup shows in this state; none = leave it alone.
    std::optional<float> alpha;
  };
  struct Transition {
    std::string from;  // a state name, or empty for any state
    std::string to;
    std::string trigger;        // fires when this trigger is set (consumed), if not empty
    std::string boolParameter;  // or when this parameter has `boolValue`, if not empty
    bool boolValue = true;
    float duration = 0.25f;  // seconds of game time (unscaled with unscaledTime)
  };

  std::vector<State> states;
  std::vector<Transition> transitions;
  // The state entered when the component wakes (the first state when empty).
  std::string entryState;
  // Transitions run on the unscaled clock: a menu's fades play while the game is paused.
  bool unscaledTime = false;
  // Called when a transition ends in a new state.
  std::function<void(const std::string& state)> onStateEntered;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  // The state the machine is in (during a transition: the state it left).
  const std::string& CurrentStateName(int layer = 0) const;
  bool IsInState(const std::string& name, int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // The state a running transition goes to, or empty.
  const std::string& NextStateName() const;
  // Jumps to a state at once, without a transition.
  void Play(const std::string& state);

  void Awake() override;
  void Update() override;

 private:
  const State* Find(const std::string& name) const;
  void ApplyAlpha();
  bool TryStart();

  std::string _current;
  std::string _next;
  float _elapsed = 0.0f;
  float _duration = 0.0f;
  std::map<std::string, bool> _bools;
  std::vector<std::string> _triggers;
};

}  // namespace engine
