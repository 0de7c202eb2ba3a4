#include "wallet/WithdrawalPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "shell/SoundManager.h"
#include "wallet/BTC_Manager.h"

void WithdrawalPanel::Start() {
  if (cashbtn)
    cashbtn->AddListener([this] {
      if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
      Submit();
    });
  // Return in the address field submits the form, as its button does.
  if (_inputField_1)
    _inputField_1->onSubmit.AddListener([this](const std::string&) {
      if (engine::Button* b = cashbtn.Get(); b && b->IsInteractable()) b->Click();
    });
  if (closeBtn)
    closeBtn->AddListener([this] {
      if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
      gameObject()->SetActive(false);
    });
}

void WithdrawalPanel::OnEnable() {
  BTC::BTC_Manager* m = BTC::BTC_Manager::instance.Get();
  if (_tipText) _tipText->text = "";
  if (!m) return;
  if (_btcText) _btcText->text = "BTC:" + m->BtcMoney();
  if (_moenyText) _moenyText->text = std::to_string(m->Money());
}

bool WithdrawalPanel::JudgeEmailAddress(const std::string& e) {
  auto fail = [](const char* why) {
    engine::Log::Info(why);
    return false;
  };
  size_t at = e.find('@');
  if (at == std::string::npos) return fail("输入的字符串中 没有@ ！");
  // Equal first and last positions mean there is exactly one @.
  if (at != e.rfind('@')) return fail("输入的字符串中 有多个@ ！");
  size_t dot = e.find('.');
  if (dot == std::string::npos) return fail("输入的字符串中 没有.  ！");
  if (dot < at) return fail("输入的字符串中 @没有出现在.之前！");
  if (at == 0) return fail("输入的字符串中 @是第一个元素！");
  // The text holds an @ by now, so back() has a character to read.
  if (e.back() == '.') return fail("输入的字符串中 .是最后一位！");
  if (e.find("@.") != std::string::npos) return fail("输入的字符串中 出现了@. !");
  if (e.find("..") != std::string::npos) return fail("输入的字符串中 出现了.. !");
  return true;
}

void WithdrawalPanel::Submit() {
  std::string text = _inputField_1 ? _inputField_1->text : std::string();
  auto say = [this](const char* msg, bool done = false) {
    if (!_tipText) return;
    _tipText->text = msg;
    _tipText->color = done ? successColor : refusalColor;
  };
  if (text.empty()) return say("Email cannot be empty.");
  if (!JudgeEmailAddress(text)) return say("The Email format is incorrect.");
  BTC::BTC_Manager* m = BTC::BTC_Manager::instance.Get();
  if (m && m->Money() > kThreshold) {
    m->SetMoney(engine::math::SaturatingSub(m->Money(), kCashOutAmount));
    // Nothing leaves the device, so the message says exactly that.
    const char* done = "Cash-out done: 1000000$ of play money redeemed.\nNo real money is sent.";
    say(done, true);
    if (onCashedOut) onCashedOut(done);
    return;
  }
  say("Have at least 1000000$ to cash out");
}
