/*
 * Checks the cash-out form: a click on the cash button tests the address, then the balance, and
 * either takes 1000000 from the store or leaves it alone. The outcome shows in the message, its
 * colour, the stored balance and, for a malformed address, one log line that names the rule. The
 * fixture builds the form inactive; Open stores a balance and activates it, which fills the
 * figures and clears the message. Later clicks read the store again but leave those figures as
 * they were.
 */
#include "wallet/WithdrawalPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "support/HeadlessEngine.h"
#include "wallet/BTC_Manager.h"

using namespace engine;

namespace {

// The message and log texts are compared whole, so a change of wording or spacing in the panel has
// to be made here too.
constexpr const char* kEmpty = "Email cannot be empty.";
constexpr const char* kBadFormat = "The Email format is incorrect.";
constexpr const char* kDone =
    "Cash-out done: 1000000$ of play money redeemed.\nNo real money is sent.";
constexpr const char* kTooLittle = "Have at least 1000000$ to cash out";

// The address check's log lines, one per rule.
constexpr const char* kNoAt = "输入的字符串中 没有@ ！";
constexpr const char* kManyAt = "输入的字符串中 有多个@ ！";
constexpr const char* kNoDot = "输入的字符串中 没有.  ！";
constexpr const char* kDotFirst = "输入的字符串中 @没有出现在.之前！";
constexpr const char* kAtFirst = "输入的字符串中 @是第一个元素！";
constexpr const char* kDotLast = "输入的字符串中 .是最后一位！";
constexpr const char* kAtDot = "输入的字符串中 出现了@. !";
constexpr const char* kDotDot = "输入的字符串中 出现了.. !";

class CashOutFormTest : public testsupport::EngineTest {
 protected:
  CashOutFormTest() {
    GameObject::Create("BTC")->AddComponent<BTC::BTC_Manager>();
    form = GameObject::Create("Cash-out form");
    // Kept inactive until Open, so that the panel has its buttons, field and labels when it first
    // becomes active.
    form->SetActive(false);
    panel = form->AddComponent<WithdrawalPanel>();
    panel->cashbtn = Child("cash")->AddComponent<Button>();
    panel->closeBtn = Child("close")->AddComponent<Button>();
    panel->_inputField_1 = Child("email")->AddComponent<InputField>();
    panel->_tipText = Child("tip")->AddComponent<TextLabel>();
    panel->_moenyText = Child("money")->AddComponent<TextLabel>();
    panel->_btcText = Child("btc")->AddComponent<TextLabel>();
  }

  // Parented to the form, so the parts become active and inactive together with it.
  GameObject* Child(const char* name) { return GameObject::Create(name, &form->transform()); }

  void Open(int balance) {
    // Stored before the form is activated, because the figures are filled in at the opening.
    Prefs::SetInt("BTC_Money", balance);
    form->SetActive(true);
    engine.Tick();
  }

  // Lines of the log with exactly this text, whatever their level.
  static int Lines(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const LogLine& l : log.Lines())
      n += l.text == text ? 1 : 0;
    return n;
  }

  GameObject* form = nullptr;
  WithdrawalPanel* panel = nullptr;
};

TEST_F(CashOutFormTest, SubmitAnswersWithTheFirstMatchingRule) {
  struct Case {
    const char* input;
    int balance;
    const char* message;
    const char* logLine;  // nullptr: no address line at all
    int balanceAfter;
  };
  // The order of the rules shows in the rows: a single space is not empty, and it lacks both @ and
  // dot, yet only the missing @ is logged. The last rows sit on the limit: 1000000 is just enough
  // and leaves 0, while 999999 is one short and stays whole.
  const Case cases[] = {
      {"", 2000000, kEmpty, nullptr, 2000000},
      {" ", 2000000, kBadFormat, kNoAt, 2000000},
      {"player.example.com", 2000000, kBadFormat, kNoAt, 2000000},
      {"pl@yer@example.com", 2000000, kBadFormat, kManyAt, 2000000},
      {"player@example", 2000000, kBadFormat, kNoDot, 2000000},
      {"first.last@example.com", 2000000, kBadFormat, kDotFirst, 2000000},
      {"@example.com", 2000000, kBadFormat, kAtFirst, 2000000},
      {"player@example.com.", 2000000, kBadFormat, kDotLast, 2000000},
      {"player@.example.com", 2000000, kBadFormat, kAtDot, 2000000},
      {"player@example..com", 2000000, kBadFormat, kDotDot, 2000000},
      {"player@example.com", 1000000, kDone, nullptr, 0},
      {"player@example.com", 999999, kTooLittle, nullptr, 999999},
      {"player@example.com", 0, kTooLittle, nullptr, 0},
  };
  // Opened once for the whole table; each row then changes the stored balance, which the click has
  // to read afresh.
  Open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.input << "\" with " << c.balance);
    Prefs::SetInt("BTC_Money", c.balance);
    panel->_inputField_1->SetText(c.input);
    // A new capture for each row, so that lines from earlier rows are not counted.
    LogCapture log;

    ASSERT_TRUE(panel->cashbtn->Click());

    EXPECT_EQ(panel->_tipText->text, c.message);
    EXPECT_EQ(Prefs::GetInt("BTC_Money", -1), c.balanceAfter);
    EXPECT_EQ(panel->_inputField_1->text, c.input) << "the input is left as it was";
    // Counts by the beginning the address lines share, so a second line from another rule would be
    // noticed as well.
    int addressLines = 0;
    for (const LogLine& l : log.Lines())
      addressLines += l.text.rfind("输入的字符串中", 0) == 0 ? 1 : 0;
    EXPECT_EQ(addressLines, c.logLine ? 1 : 0);
    if (c.logLine) {
      EXPECT_EQ(Lines(log, c.logLine), 1);
    }
  }
}

TEST_F(CashOutFormTest, EachSuccessTakesOneMillionUntilTooLittleIsLeft) {
  Open(2500000);
  panel->_inputField_1->SetText("player@example.com");
  // 2500000 pays for two cash-outs; the 500000 left is under the limit, so the third click changes
  // only the message.
  for (int expected : {1500000, 500000}) {
    panel->cashbtn->Click();
    EXPECT_EQ(panel->_tipText->text, kDone);
    EXPECT_EQ(BTC::BTC_Manager::instance->Money(), expected);
  }
  panel->cashbtn->Click();
  EXPECT_EQ(panel->_tipText->text, kTooLittle);
  EXPECT_EQ(BTC::BTC_Manager::instance->Money(), 500000);
  EXPECT_EQ(panel->_moenyText->text, "2500000") << "the form's figures wait for the next opening";
}

TEST_F(CashOutFormTest, TheMessageTakesTheSuccessColourOnlyWhenTheCashOutWentThrough) {
  struct Step {
    const char* input;
    bool done;
  };
  // The order matters: a refusal after the success shows that the colour goes back, and the last
  // step has a good address but a balance of 0.
  const Step steps[] = {{"", false},
                        {"player@example.com", true},
                        {"player", false},
                        {"player@example.com", false}};  // nothing left to take
  Open(1000000);
  // With equal colours the comparisons below would hold whatever the panel did.
  ASSERT_NE(panel->successColor, panel->refusalColor);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.input);
    panel->_inputField_1->SetText(step.input);
    panel->cashbtn->Click();
    EXPECT_EQ(panel->_tipText->color, step.done ? panel->successColor : panel->refusalColor);
  }
}

TEST_F(CashOutFormTest, OpeningTheFormFillsItsFiguresAndKeepsTheInput) {
  Open(123456);
  EXPECT_EQ(panel->_btcText->text, "BTC:0.00000123456");
  EXPECT_EQ(panel->_moenyText->text, "123456");
  EXPECT_EQ(panel->_tipText->text, "");

  // Leaves a refusal message and a half-typed address behind: the next opening has to clear the
  // first and keep the second.
  panel->_inputField_1->SetText("player@example");
  panel->cashbtn->Click();
  ASSERT_EQ(panel->_tipText->text, kBadFormat);
  ASSERT_TRUE(panel->closeBtn->Click());
  EXPECT_FALSE(form->activeSelf());

  Open(1000000);
  EXPECT_EQ(panel->_tipText->text, "");
  EXPECT_EQ(panel->_btcText->text, "BTC:0.00001");
  EXPECT_EQ(panel->_moenyText->text, "1000000");
  EXPECT_EQ(panel->_inputField_1->text, "player@example");
}

}  // namespace
