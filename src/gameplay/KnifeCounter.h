// The "x" label with the knives of the current log left to throw.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class KnifeCounter : public engine::Component {
 public:
  static inline engine::Ref<KnifeCounter> intance;

  engine::Ref<engine::TextLabel> countText;

  void Awake() override;
  void SetUpCounter(int totalKnife);
  // `val`: knives made so far for this log.
  void SetHitedKnife(int val);

 private:
  int _knifeCount = 0;
};
