// The wallet's cash-out form: checks an e-mail address and the balance, then redeems 1,000,000
// units of play money. Nothing is sent anywhere and the address is never kept.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class WithdrawalPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> cashbtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::InputField> _inputField_1;
  engine::Ref<engine::TextLabel> _tipText;
  engine::Ref<engine::TextLabel> _moenyText;
  engine::Ref<engine::TextLabel> _btcText;

  // The message line's colour for a refused submit and for a cash-out that went through.
  engine::Color refusalColor = engine::Color::FromBytes(168, 20, 32);
  engine::Color successColor = engine::Color::FromBytes(16, 100, 46);

  // Called with the message after a cash-out went through (the scene confirms it in a dialog).
  std::function<void(const std::string& message)> onCashedOut;

  static constexpr int kThreshold = 999999;
  static constexpr int kCashOutAmount = 1000000;

  // The address rules; the first failing rule is written to the log and false returned.
  bool JudgeEmailAddress(const std::string& emailAddress);
  // What the submit button does.
  void Submit();

  void Start() override;
  void OnEnable() override;
};
