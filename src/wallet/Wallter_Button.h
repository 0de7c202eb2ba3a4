// The wallet button that stays on screen across scenes. Every payment into the wallet goes
// through UpdataText, which stores the new balance at once and plays a short count-up of it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class Wallter_Button : public engine::Component {
 public:
  static inline engine::Ref<Wallter_Button> intance;

  // Set up with the scene.
  engine::Ref<engine::TextLabel> _addText;
  engine::Ref<engine::TextLabel> _tipText;
  engine::Ref<engine::GameObject> _tipBar;

  // Pays `count` dollar units into the wallet: stored at once, then counted up on the label. While
  // an animation runs, the payment has no animation of its own.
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
