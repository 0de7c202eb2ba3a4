// The throw control of the game scene: a press on the play area throws the knife in hand. A press
// is a pointer going down where the UI does not take it (a mouse button or a finger; a press on
// a button, toggle, field or modal panel is the UI's), or Space or Enter going down (gamepad A
// counts as Space) while no menu has the focus (a key the UI's focus takes is not a throw).
// Nothing throws while a panel or a dialog is open over the game (BackKey). It
// acts on the press, not the release. GamePlayManager adds one to its own
// object when it is created; it throws through that controller's KnifeShootBtnClick.
//
// It acts in the engine's controls phase (engine::FramePhase::Controls), before the frame's
// physics step, while it is enabled and active: the knife thrown by a press already flies in the
// picture of the frame that read the press.
#pragma once

#include "engine/core/Component.h"

class ThrowControl : public engine::Component {
 public:
  // Whether the current frame's input (engine::Input) asks for a throw.
  static bool ThrowPressed();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The controls phase: the hand follows the knife chosen in a shop, then a press throws.
  void Act();

  int _hook = 0;  // the engine's hook id while enabled; 0 when none
};
