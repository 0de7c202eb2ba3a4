// Presses belong to what the player saw. A panel that comes up unasked over a running game (the
// continue offer after a strike, the game-over view) carries a PressGate on its root: its
// controls take no pointer press and no Space/Enter until the panel has stood still and fully
// opaque for `settleSeconds` of unscaled time. A press that began before that (a throw tap
// already on its way down, a key held since before) never works a control of the panel.
//
// "Still" is judged on `watch` (the part that slides or fades in; the gate's own object when
// empty): its rectangle's world corners and its opacity (FadeGroup::EffectiveAlpha) unchanged
// since the previous frame. The gate shuts again each time its object is shown.
//
// A press refused by the gate is still the panel's: the UI keeps the tap (nothing behind it
// throws) and the focus keeps the key, they just do nothing.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class PressGate : public Component {
 public:
  static constexpr float kSettleSeconds = 0.4f;

  float settleSeconds = kSettleSeconds;
  Ref<GameObject> watch;

  // Whether the panel takes presses now.
  bool IsOpen() const;
  // Whether a press on `widget` must be refused now: a gate on its object or above it is shut.
  static bool Refuses(const Component* widget);
  // Whether any gate in an active panel is shut now (scripts and tests wait on it).
  static bool AnyShut();

  void OnEnable() override;
  void Update() override;

 private:
  double _stillSince = -1.0;  // unscaled time the watched part last stood still from; -1 unknown
  bool _havePose = false;
  std::array<Vector2, 4> _corners{};
  float _alpha = 0.0f;
};

}  // namespace engine
