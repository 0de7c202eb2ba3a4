// The wallet button that stays on screen across scenes. Every payment into the wallet goes
// through UpdataText, which plays a short count-up before the new balance is stored.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

class Wallter_Button : public engine::Component {
 public:
  static inline engine::Ref<Wallter_Button> intance;

  // Set up with the scene.
  engine::Ref<engine::TextLabel> _addText;
  engine::Ref<engine::TextLabel> _tipText;
  engine::Ref<engine::GameObject> _tipBar;

  // Pays `count` dollar units into the wallet. While an animation runs, the amount is added at
  // once without an animation of its own, so no payment is ever lost.
  void UpdataText(int count);
  // Pops up the tip bar with the current dollar figure (ignored while an animation runs).
  void ShowTip();
  // Per-step update of the count-up.
  void UpdateValueExampleCallback(float val);

  bool isPlaying() const { return _isPlay; }

  // Registers for "UpdateMoneyText": a balance stored while no count-up runs shows on the tip.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool _isPlay = false;
  bool _listening = false;
};
