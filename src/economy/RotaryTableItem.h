// The label of one sector of the lucky wheel: shows the sector's reward on its child "Text". It
// rides on the turning wheel and is kept level on the screen (KeepLevel), so it reads upright at
// every angle of the wheel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class RotaryTableItem : public engine::Component {
 public:
  // Finds the child object "Text", keeps its label and shows `count` in decimal digits. Without
  // such a child nothing is shown.
  void Reload(int count);
  // Turns the label back to level on the screen; call after its wheel has turned.
  void KeepLevel();

  engine::TextLabel* textPro() const { return _textPro.Get(); }

 private:
  engine::Ref<engine::TextLabel> _textPro;
};
