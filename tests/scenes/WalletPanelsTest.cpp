// The wallet window and the cash-out form on the real home screen: opened from the wallet button,
// the figures they show, the form's messages, the balance it takes, and how they close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "shell/DialogController.h"
#include "shell/SceneNames.h"
#include "support/GameTest.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace {

// The form's own label holds this text with exactly this one line break. The dialog breaks the
// same words to its own width, so the dialog test compares them with the breaks turned into
// spaces.
constexpr const char* kDone =
    "Cash-out done: 1000000$ of play money redeemed.\nNo real money is sent.";

class WalletPanelsTest : public testsupport::GameTest {
 protected:
  // The balance is stored before the scene loads, so the home screen starts with it. A failed
  // ASSERT returns only from this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE:
  // without that the test would go on with no window.
  void Open(int balance) {
    Prefs::SetInt("BTC_Money", balance);
    LoadScene(scenes::kHomeScene);
    ASSERT_TRUE(Tap("Wallet"));
    eng.Tick();
    ASSERT_TRUE(Find("WalletWindow"));
  }
  void OpenCashOut(int balance) {
    ASSERT_NO_FATAL_FAILURE(Open(balance));
    ASSERT_TRUE(Tap("CashOut"));
    eng.Tick();
    ASSERT_TRUE(Find("CashOutPanel"));
  }
  // Types into the e-mail field the way the window's key events do: a tap focuses it.
  void Type(const std::string& text) {
    ASSERT_TRUE(Tap("Email"));
    auto* field = FindComponent<InputField>("Email");
    ASSERT_TRUE(field && field->isFocused());
    // Cleared first, so that the inserted text is all the field holds. The insertion goes through
    // the field's length limit, which the limit test relies on.
    field->SetText("");
    field->InsertText(text);
  }
  std::string Message() { return LabelText("CashOutPanel/Box/Tip"); }
  // Reads the stored balance, not a label, so a figure shown late cannot hide a wrong one.
  static int Balance() { return Prefs::GetInt("BTC_Money", 0); }
};

TEST_F(WalletPanelsTest, TheWalletButtonShowsItsTipAndOpensTheWindowWithBothFigures) {
  ASSERT_NO_FATAL_FAILURE(Open(999999));
  ASSERT_TRUE(Wallter_Button::intance);
  EXPECT_TRUE(Wallter_Button::intance->isPlaying()) << "no tip";
  EXPECT_EQ(LabelText("WalletWindow/Box/Money"), "$: 999999");
  EXPECT_EQ(LabelText("WalletWindow/Box/Btc"), "BTC: 0.000009999991");
  // Modal: the home screen's buttons under it take no tap.
  EXPECT_FALSE(Tap("Settings"));
  EXPECT_FALSE(Tap("Play"));
}

TEST_F(WalletPanelsTest, TheWindowShowsAPaymentWithinTwoSecondsAndAgainWhenReopened) {
  ASSERT_NO_FATAL_FAILURE(Open(100));
  // Only a wait for the opening tip to end: the result is not asserted, and a payment follows
  // either way.
  RunUntil([] { return !Wallter_Button::intance->isPlaying(); }, 3.0);
  Wallter_Button::intance->UpdataText(25);
  // The window catches up by itself, so the label is polled until it reads 100 + 25 = 125.
  ASSERT_TRUE(RunUntil([&] { return LabelText("WalletWindow/Box/Money") == "$: 125"; }, 2.6))
      << "still " << LabelText("WalletWindow/Box/Money");
  ASSERT_TRUE(Tap("CloseWallet"));
  EXPECT_FALSE(Find("WalletWindow"));
  // Stored directly while the window is closed, so no payment call announces it: the reopened
  // window has to pick up the balance itself.
  Prefs::SetInt("BTC_Money", 5000);
  RunUntil([] { return !Wallter_Button::intance->isPlaying(); }, 3.0);
  ASSERT_TRUE(Tap("Wallet"));
  ASSERT_TRUE(RunUntil([&] { return LabelText("WalletWindow/Box/Money") == "$: 5000"; }, 2.1));
  // 5000 / 100000000000 is 0.00000005, written in plain decimals without an exponent.
  EXPECT_EQ(LabelText("WalletWindow/Box/Btc"), "BTC: 0.00000005");
}

TEST_F(WalletPanelsTest, PaymentsOnTheHomeScreenLogNothing) {
  // The wallet window never opened: the wallet button alone listens for "UpdateMoneyText".
  Prefs::SetInt("BTC_Money", 100);
  LoadScene(scenes::kHomeScene);
  LogCapture log;
  // Each payment waits for the tip of the one before. The balance goes 100, 110, 130, 160.
  for (int amount : {10, 20, 30}) {
    Wallter_Button::intance->UpdataText(amount);
    RunUntil([] { return !Wallter_Button::intance->isPlaying(); }, 3.0);
  }
  EXPECT_EQ(Balance(), 160);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front().text;
  // The tip shows the balance the last payment stored.
  EXPECT_EQ(LabelText("Wallet/TipBar/TipText"), "$: 160");
}

TEST_F(WalletPanelsTest, TheCashOutFormShowsTheBalanceAndAnswersEachSubmit) {
  struct Submit {
    const char* email;
    int balance;
    const char* message;
    int after;
  };
  // The rows with a bad address have enough money, so their message can come only from the address
  // check. A single space counts as a wrong format, not as empty. The last two rows are the two
  // sides of the limit: 999999 is refused and kept, 1000000 is accepted and leaves 0.
  const Submit kSubmits[] = {
      {"", 2500000, "Email cannot be empty.", 2500000},
      {" ", 2500000, "The Email format is incorrect.", 2500000},
      {"first.last@mail.com", 2500000, "The Email format is incorrect.", 2500000},
      {"player@mail..com", 2500000, "The Email format is incorrect.", 2500000},
      {"player@mail.com", 999999, "Have at least 1000000$ to cash out", 999999},
      {"player@mail.com", 1000000, kDone, 0},
  };
  for (const Submit& s : kSubmits) {
    SCOPED_TRACE(std::string("\"") + s.email + "\" with " + std::to_string(s.balance));
    // Each row gets a fresh engine, so no message or open panel carries over. GoogleTest calls
    // SetUp once per test, so after the restart it is called by hand.
    headless.Restart();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenCashOut(s.balance));
    EXPECT_EQ(LabelText("CashOutPanel/Box/Money"), std::to_string(s.balance));
    EXPECT_EQ(Message(), "");
    ASSERT_NO_FATAL_FAILURE(Type(s.email));
    ASSERT_TRUE(Tap("Cash"));
    EXPECT_EQ(Message(), s.message);
    EXPECT_EQ(Balance(), s.after);
    // Holds for the accepted row too: a cash-out does not clear the address.
    EXPECT_EQ(FindComponent<InputField>("Email")->text, s.email) << "the field changed";
  }
}

TEST_F(WalletPanelsTest, ACashOutIsConfirmedInADialogAndAPaymentDuringItStands) {
  ASSERT_NO_FATAL_FAILURE(OpenCashOut(2500000));
  RunUntil([] { return !Wallter_Button::intance->isPlaying(); }, 3.0);
  ASSERT_NO_FATAL_FAILURE(Type("player@mail.com"));
  // The payment arrives after the form has opened, so the cash-out must work from the stored
  // balance at the time of the tap: 2500000 + 300 - 1000000 = 1500300.
  Wallter_Button::intance->UpdataText(300);
  ASSERT_TRUE(Tap("Cash"));
  EXPECT_EQ(Balance(), 1500300);
  ASSERT_TRUE(RunUntil([] { return !Wallter_Button::intance->isPlaying(); }, 2.0));
  // Read again once the payment's tip has ended: nothing that plays out late may store an older
  // balance over the result.
  EXPECT_EQ(Balance(), 1500300);

  ASSERT_TRUE(DialogController::instance);
  Dialog* shown = DialogController::instance->current.Get();
  ASSERT_TRUE(shown);
  // The confirmation, its lines broken to fit the dialog.
  std::string words = shown->message->text;
  std::replace(words.begin(), words.end(), '\n', ' ');
  EXPECT_EQ(words, "Cash-out done: 1000000$ of play money redeemed. No real money is sent.");
  eng.Tick();
  // The dialog is on top: the form under it takes no tap until it is closed.
  EXPECT_FALSE(Tap("Cash"));
  ASSERT_TRUE(Tap("Ok"));
  EXPECT_FALSE(DialogController::instance->IsDialogShowing());
  // The dialog stops counting as showing at the tap, but its object stays a little longer, so its
  // removal is waited for.
  ASSERT_TRUE(RunUntil([&] { return !Find("OkDialog"); }, 1.0)) << "the dialog stays";
  ASSERT_TRUE(Tap("Cash"));
  // The form is still open with its address in place, so a second tap takes another million:
  // 1500300 - 1000000 = 500300.
  EXPECT_EQ(Balance(), 500300);
  ASSERT_TRUE(Tap("Ok"));
  ASSERT_TRUE(RunUntil([&] { return !Find("OkDialog"); }, 1.0));
  ASSERT_TRUE(Tap("Cash"));
  // 500300 is below the limit, so this submit answers in the form and opens no dialog.
  EXPECT_EQ(Message(), "Have at least 1000000$ to cash out");
  EXPECT_FALSE(DialogController::instance->IsDialogShowing());
}

TEST_F(WalletPanelsTest, TheBackKeyClosesThePanelOnTopOnlyAndNeverArmsTheExitPrompt) {
  ASSERT_NO_FATAL_FAILURE(OpenCashOut(0));
  // Well after the launch, where a second release would quit.
  headless.RunSeconds(3.5);
  PressBack();
  EXPECT_FALSE(Find("CashOutPanel"));
  EXPECT_TRUE(Find("WalletWindow"));
  PressBack();
  EXPECT_FALSE(Find("WalletWindow"));
  // An empty toast shows that neither press reached the exit prompt.
  EXPECT_EQ(ToastText(), "");
  EXPECT_FALSE(platform->quitRequested);
  // With no panel open the back key is the exit prompt's again.
  PressBack();
  EXPECT_EQ(ToastText(), "Press again to exit game");
}

TEST_F(WalletPanelsTest, InARunTheWindowKeepsTheThrowKeysOffTheGame) {
  LoadScene(scenes::kGameScene);
  // Looks the manager and the knife up on every call, because neither may exist yet in the first
  // frames.
  auto knifeReady = [] {
    GamePlayManager* gm = GamePlayManager::instance.Get();
    return gm && gm->CurrentKnife() && !gm->CurrentKnife()->isFire;
  };
  ASSERT_TRUE(RunUntil(knifeReady, 3.0));
  ASSERT_TRUE(Tap("Wallet"));
  eng.Tick();
  for (engine::KeyCode key : {engine::KeyCode::Space, engine::KeyCode::Return})
    PressKey(key);
  EXPECT_TRUE(knifeReady()) << "a knife flew behind the wallet window";
  ASSERT_TRUE(Tap("CloseWallet"));
  // The same key throws once the window is closed, which proves that the check above did not pass
  // merely because the key does nothing.
  PressKey(engine::KeyCode::Space);
  EXPECT_FALSE(knifeReady()) << "the knife stays in hand with the window closed";
}

TEST_F(WalletPanelsTest, TheFieldTakesNoMoreThanItsLimit) {
  ASSERT_NO_FATAL_FAILURE(OpenCashOut(0));
  // 30 + 1 + 30 + 4 = 65 characters, one more than fits: the text is cut to 64, not refused as a
  // whole.
  ASSERT_NO_FATAL_FAILURE(Type(std::string(30, 'a') + "@" + std::string(30, 'b') + ".com"));
  EXPECT_EQ(FindComponent<InputField>("Email")->length(), 64);
}

TEST_F(WalletPanelsTest, ReturnInTheFieldSubmitsTheForm) {
  ASSERT_NO_FATAL_FAILURE(OpenCashOut(0));
  ASSERT_NO_FATAL_FAILURE(Type("player@mail.com"));
  FindComponent<InputField>("Email")->Submit();  // what the window does on Return
  // The balance is 0, so this message shows that the submit passed the address checks and reached
  // the balance check.
  EXPECT_EQ(Message(), "Have at least 1000000$ to cash out");
}

TEST_F(WalletPanelsTest, CloseCashOutLeavesTheWindowOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenCashOut(0));
  ASSERT_TRUE(Tap("CloseCashOut"));
  EXPECT_FALSE(Find("CashOutPanel"));
  EXPECT_TRUE(Find("WalletWindow"));
}

}  // namespace
