// On a panel's root object: while the object is active the panel is a back-key layer (BackKey),
// and the back key closes it when it is the layer on top: `onBack` runs, or, when unset, the
// object is deactivated.
#pragma once

#include <functional>

#include "engine/Component.h"

class PanelBackKey : public engine::Component {
 public:
  std::function<void()> onBack;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
