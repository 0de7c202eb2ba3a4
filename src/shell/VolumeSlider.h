// A volume slider of the settings panel: a bar filled to the level (SoundLevels.h) and a step
// down and a step up, kStep per cent each, stored at once. Buttons, so the keys and the gamepad
// reach it like every other control.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class VolumeSlider : public engine::Component {
 public:
  enum class Which { Music, Effects };
  Which which = Which::Effects;  // set up with the scene
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::TextLabel> valueText;  // "80%"

  int Percent() const;
  // One step down (-1) or up (+1); the effects slider plays the click at the new level.
  void Step(int direction);
  void Refresh();

  // Shows the stored level each time the panel opens.
  void OnEnable() override { Refresh(); }
};
