// A panel that shows the balance in BTC and in dollars, refreshed every 2 seconds and whenever the
// balance is stored ("UpdateMoneyText", registered from its first activation until destroyed).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class WalletWindow : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> btcText;
  engine::Ref<engine::TextLabel> moneyText;
  engine::Ref<engine::Button> button;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void UpdateText();

 private:
  bool _activated = false;
};
