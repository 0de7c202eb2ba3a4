#include "wallet/Wallter_Button.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCreation.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "wallet/BTC_Manager.h"
#include "wallet/MoneyFormat.h"

using namespace engine;

void Wallter_Button::Awake() {
  if (intance && intance.Get() != this) {
    DestroyImmediate(gameObject());
    return;
  }
  intance = this;
  // The button sits in a canvas of its own; that canvas is what survives.
  Engine::Get().DontDestroyOnLoad(transform().Root()->gameObject());
  Notification::NotificationCenter::Default().Register(
      std::string(NotificationKey::UpdateMoneyText), this,
      [this](const Notification::NotificationMessage&) {
        if (!_isPlay && _tipText)
          _tipText->text = "$: " + std::to_string(BTC::BTC_Manager::StoredMoney());
      });
  _listening = true;
}

void Wallter_Button::OnDestroy() {
  if (_listening)
    Notification::NotificationCenter::Default().RemoveRegister(NotificationKey::UpdateMoneyText,
                                                               this);
}

void Wallter_Button::Start() {
  if (_tipBar) _tipBar->transform().SetLocalScale(0.0f);
  if (_addText) _addText->SetVisible(false);
}

void Wallter_Button::UpdataText(int count) {
  if (_isPlay) {
    // Another animation owns the bar; the money still goes in.
    BTC::BTC_Manager::Pay(count);
    return;
  }
  _isPlay = true;
  if (_addText) {
    _addText->text = "+" + std::to_string(count);
    _addText->SetVisible(true);
  }
  const int current = BTC::BTC_Manager::StoredMoney();
  // Stored at once, so a payment still counting up when the game quits is kept; the count-up
  // only animates the label, and ends where the store did (it saturates at the top).
  BTC::BTC_Manager::Pay(count);
  const int target = BTC::BTC_Manager::StoredMoney();
  if (_tipBar) DOScale(_tipBar->transform(), 1.0f, 0.2f).SetEase(Ease::Linear);

  Ref<Wallter_Button> self = this;
  Sequence& seq = NewSequence();
  seq.SetTarget(gameObject());
  seq.Append(
      DOTweenFloat(static_cast<float>(current), static_cast<float>(target), 0.5f, [self](float v) {
        if (self) self->UpdateValueExampleCallback(v);
      }).SetEase(Ease::OutElastic));
  seq.AppendInterval(0.5f);
  seq.AppendCallback([self] {
    if (!self) return;
    self->_isPlay = false;
    if (self->_addText) self->_addText->SetVisible(false);
    if (self->_tipBar) DOScale(self->_tipBar->transform(), 0.0f, 0.2f).SetEase(Ease::Linear);
  });
}

void Wallter_Button::ShowTip() {
  if (_isPlay) return;
  _isPlay = true;
  if (_tipText) _tipText->text = "$: " + std::to_string(BTC::BTC_Manager::StoredMoney());
  if (!_tipBar) {
    // Without a bar no sequence is made, and nothing else would release the flag.
    _isPlay = false;
    return;
  }
  Transform& bar = _tipBar->transform();
  DOScale(bar, 1.0f, 0.2f).SetEase(Ease::Linear);
  Ref<Wallter_Button> self = this;
  Sequence& seq = NewSequence();
  seq.SetTarget(gameObject());
  seq.Append(DOScale(bar, 1.0f, 0.2f).SetEase(Ease::Linear));
  seq.AppendInterval(1.0f);
  seq.Append(DOScale(bar, 0.0f, 0.3f).SetEase(Ease::Linear));
  seq.AppendCallback([self] {
    if (self) self->_isPlay = false;
  });
}

void Wallter_Button::UpdateValueExampleCallback(float val) {
  // The elastic overshoot may pass the top of the store's range; the label stops there.
  if (_tipText)
    _tipText->text =
        "$: " + wallet::FormatG7(static_cast<float>(engine::math::ClampToIntRange(val)));
}
