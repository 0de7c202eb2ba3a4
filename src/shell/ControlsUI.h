// The controls page: the throw, back, pause and mute keys and gamepad buttons
// (engine/input/KeyBindings.h), each shown on a button that, pressed, waits for the next key or
// button and binds it. A key the menus keep, or one another action has, is refused with the reason
// on the page's message line; "reset to defaults" puts every key and button back.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/UI.h"

class ControlsUI : public engine::Component {
 public:
  // Set up with the scene: the text on each action's key and pad button, the message line.
  std::array<engine::Ref<engine::TextLabel>, engine::kActionCount> keyText;
  std::array<engine::Ref<engine::TextLabel>, engine::kActionCount> padText;
  engine::Ref<engine::TextLabel> message;

  // A key (pad) button was pressed: wait for the next key (button) for that action.
  void Listen(engine::Action action, bool pad);
  void ResetToDefaults();
  // Shows the keys and buttons bound now.
  void Refresh();

  // Shows the bindings each time the page opens.
  void OnEnable() override;
  // A key or button pressed while waiting is bound here.
  void Update() override;
  // Leaving the page ends a wait.
  void OnDisable() override;
};
