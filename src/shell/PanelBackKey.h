// On a panel's root object: while the object is active the panel is a back-key layer (BackKey)
// and a focus panel (engine::FocusScope, declared unless the panel declares its own), and the
// back key closes it when it is on top: `onBack` runs, or, when unset, the object is
// deactivated.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class PanelBackKey : public engine::Component {
 public:
  std::function<void()> onBack;

  // Declares the panel's focus scope (engine/ui/UIFocus.h) unless it has one.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // What the back key does: onBack, or the object deactivated.
  void Back();
};
