/*
 * Checks the wallet button's two animations, the payment count-up (UpdataText) and the balance tip
 * (ShowTip), against the stored balance. A payment goes into the store at the call, and the frames
 * after it only move the label and the bar, so the cases read the balance both at once and after
 * running frames. Both animations share one bar, one tip label and isPlaying: a payment made while
 * either runs is stored without an animation of its own, and a tip asked for during a payment is
 * dropped. The timings count from the call that starts the animation.
 */
#include "wallet/Wallter_Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "shell/NotificationCenter.h"
#include "support/HeadlessEngine.h"
#include "wallet/BTC_Manager.h"

using namespace engine;

namespace {

class WalletButtonTest : public testsupport::EngineTest {
 protected:
  WalletButtonTest() {
    // Without a manager each payment would also log an error, which only one case wants.
    GameObject::Create("BTC")->AddComponent<BTC::BTC_Manager>();
    GameObject* go = GameObject::Create("Wallet button");
    wallet = go->AddComponent<Wallter_Button>();
    wallet->_addText = GameObject::Create("add", &go->transform())->AddComponent<TextLabel>();
    wallet->_tipText = GameObject::Create("tip", &go->transform())->AddComponent<TextLabel>();
    wallet->_tipBar = GameObject::Create("tip bar", &go->transform());
    // Runs the first frame, so that the bar is folded and the amount hidden before a case starts
    // an animation.
    engine.Tick();
  }

  int Balance() const { return Prefs::GetInt("BTC_Money", 0); }
  // The bar's x scale stands for its state: 0 is folded away, 1 is fully up.
  float BarScale() const { return wallet->_tipBar->transform().localScale().x; }

  Wallter_Button* wallet = nullptr;
};

TEST_F(WalletButtonTest, StartsWithTheBarFoldedAndTheAmountHidden) {
  EXPECT_EQ(wallet->_tipBar->transform().localScale(), (Vector2{0.0f, 0.0f}));
  EXPECT_FALSE(wallet->_addText->visible());
  EXPECT_EQ(Wallter_Button::intance.Get(), wallet);
}

TEST_F(WalletButtonTest, APaymentIsStoredAtOnceAndCountsUpOnTheLabel) {
  Prefs::SetInt("BTC_Money", 100);
  int posts = 0;
  auto& center = Notification::NotificationCenter::Default();
  center.Register(std::string("UpdateMoneyText"), &posts,
                  [&](const Notification::NotificationMessage&) { ++posts; });

  wallet->UpdataText(25);
  EXPECT_EQ(Balance(), 125) << "stored at once";
  EXPECT_EQ(posts, 1);
  EXPECT_TRUE(wallet->isPlaying());
  EXPECT_TRUE(wallet->_addText->visible());
  EXPECT_EQ(wallet->_addText->text, "+25");

  std::vector<std::string> texts;
  // Stops short of the end of the count-up, so the texts gathered are those of the moving figure;
  // the settled one is checked at 0.55 s.
  for (int frame = 0; frame < 27; ++frame) {  // 0.45 s
    engine.Tick();
    texts.push_back(wallet->_tipText->text);
  }
  EXPECT_NEAR(BarScale(), 1.0f, 1e-5f) << "the bar is up after 0.2 s";
  bool fraction = false, overshoot = false;
  for (const std::string& t : texts) {
    // The number starts after the three characters of "$: ", which is why the parse below skips
    // three.
    ASSERT_EQ(t.rfind("$: ", 0), 0u) << t;
    double v = std::strtod(t.c_str() + 3, nullptr);
    fraction = fraction || t.find('.') != std::string::npos;
    overshoot = overshoot || v > 125.0;
    // The elastic curve may swing below the starting 100 too, but by no more than the 25 paid.
    EXPECT_GE(v, 100.0 - 25.0) << t;
  }
  EXPECT_TRUE(fraction) << "the count-up shows fractions";
  EXPECT_TRUE(overshoot) << "and the elastic overshoot";

  engine.RunSeconds(0.1);
  EXPECT_EQ(Balance(), 125);
  EXPECT_EQ(posts, 1) << "stored once";
  EXPECT_EQ(wallet->_tipText->text, "$: 125");
  EXPECT_TRUE(wallet->isPlaying());
  EXPECT_TRUE(wallet->_addText->visible());

  engine.RunSeconds(0.5);  // 1.05 s
  EXPECT_FALSE(wallet->isPlaying());
  EXPECT_FALSE(wallet->_addText->visible());
  engine.RunSeconds(0.2);
  EXPECT_NEAR(BarScale(), 0.0f, 1e-5f);
  EXPECT_EQ(Balance(), 125);
  // The handler counts into a local, so it has to be off the center before the test returns.
  center.RemoveRegister("UpdateMoneyText", &posts);
}

// The game quits halfway through a count-up (no further frame runs its sequence); the next launch
// finds the payment in the save file.
TEST_F(WalletButtonTest, APaymentStillCountingUpAtQuitIsInTheSaveFile) {
  Prefs::SetInt("BTC_Money", 500);
  wallet->UpdataText(40);
  engine.RunSeconds(0.2);
  ASSERT_TRUE(wallet->isPlaying()) << "fixture: the count-up is over";
  // Reads the balance back from the file while the count-up is unfinished, so 540 cannot come from
  // a write at the animation's end.
  headless.ReopenStore();
  EXPECT_EQ(Balance(), 540);
}

TEST_F(WalletButtonTest, APaymentDuringAnAnimationStillLands) {
  struct Case {
    const char* what;
    bool tipFirst;
  };
  // 1000 + 10 + 20 gives 1030 when a payment is running; the tip adds nothing, so there it is 1000
  // + 20 = 1020.
  for (Case c : {Case{"during a payment", false}, Case{"during the tip", true}}) {
    SCOPED_TRACE(c.what);
    Prefs::SetInt("BTC_Money", 1000);
    if (c.tipFirst)
      wallet->ShowTip();
    else
      wallet->UpdataText(10);
    engine.RunSeconds(0.3);
    ASSERT_TRUE(wallet->isPlaying());

    wallet->UpdataText(20);
    EXPECT_EQ(Balance(), c.tipFirst ? 1020 : 1030) << "added at once";
    EXPECT_EQ(wallet->_addText->text, c.tipFirst ? "" : "+10") << "without its own animation";

    // 1.6 s in all, past the end of either animation; a balance written again at the end would
    // show here.
    engine.RunSeconds(1.3);
    EXPECT_EQ(Balance(), c.tipFirst ? 1020 : 1030);
    EXPECT_FALSE(wallet->isPlaying());
    // The first pass leaves "+10" on the label, and the tip pass expects it empty.
    wallet->_addText->text.clear();
  }
}

// A scene set up without a BTC_Manager is a mistake of the scene setup; the money still lands,
// and each such payment leaves an error line.
TEST_F(WalletButtonTest, APaymentWithNoManagerIsStoredAndLogged) {
  Prefs::SetInt("BTC_Money", 1000);
  // Destroyed at once and not at a later frame, so that instance is already empty when the payment
  // is made.
  DestroyImmediate(BTC::BTC_Manager::instance->gameObject());
  ASSERT_FALSE(BTC::BTC_Manager::instance);
  LogCapture log;
  wallet->UpdataText(10);
  engine.RunSeconds(0.3);
  EXPECT_EQ(Balance(), 1010);
  wallet->UpdataText(20);  // during the count-up
  EXPECT_EQ(Balance(), 1030);
  engine.RunSeconds(1.0);
  EXPECT_EQ(Balance(), 1030);
  // One line for each payment: the end of the count-up must not store, and so log, the 10 a second
  // time.
  EXPECT_EQ(log.Count(LogLevel::Error, "No BTC_Manager in the scene: 20 stored without one"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "No BTC_Manager in the scene: 10 stored without one"), 1);
}

TEST_F(WalletButtonTest, TheCountUpNearTheTopNeverShowsAValueTheStoreCannotHold) {
  struct Case {
    int stored, paid;
  };
  // The first payment would end 18 past the largest int, the second stays below it, and the third
  // starts at the top with no room left.
  for (Case c : {Case{2147483640, 25}, Case{2147400000, 4999}, Case{2147483647, 1000}}) {
    SCOPED_TRACE(c.stored);
    Prefs::SetInt("BTC_Money", c.stored);
    wallet->UpdataText(c.paid);
    // Every frame is checked and not just the last, since the elastic overshoot passes the final
    // figure midway.
    for (int frame = 0; frame < 66; ++frame) {  // 1.1 s: the whole payment
      engine.Tick();
      const std::string& t = wallet->_tipText->text;
      ASSERT_EQ(t.rfind("$: ", 0), 0u) << t;
      double v = std::strtod(t.c_str() + 3, nullptr);
      // Seven digits of 2147483647 read 2.147484E+09.
      ASSERT_GE(v, static_cast<double>(c.stored) - c.paid) << t;
      ASSERT_LE(v, 2.147484e9) << t;
    }
    // Added as long long, because the sum can pass the int range before std::min cuts it back.
    EXPECT_EQ(Balance(), std::min(static_cast<long long>(c.stored) + c.paid, 2147483647LL));
    EXPECT_FALSE(wallet->isPlaying());
  }
}

TEST_F(WalletButtonTest, AChangeMadeElsewhereDuringAPaymentStands) {
  Prefs::SetInt("BTC_Money", 2000000);
  wallet->UpdataText(30);
  engine.RunSeconds(0.2);
  // A cash-out meanwhile takes its amount off the stored balance, the payment in it.
  BTC::BTC_Manager::instance->SetMoney(BTC::BTC_Manager::instance->Money() - 1000000);
  // Runs past the end of the count-up. Had that end stored its own target, 2000030, the cash-out
  // would be undone; 2000030 - 1000000 = 1000030 has to stay.
  engine.RunSeconds(0.4);
  EXPECT_EQ(Balance(), 1000030);
}

TEST_F(WalletButtonTest, TheTipShowsTheBalanceForOneAndAHalfSeconds) {
  Prefs::SetInt("BTC_Money", 4321);
  wallet->ShowTip();
  EXPECT_EQ(wallet->_tipText->text, "$: 4321");
  engine.RunSeconds(0.25);
  EXPECT_NEAR(BarScale(), 1.0f, 1e-5f);
  engine.RunSeconds(1.15);  // 1.4 s
  EXPECT_TRUE(wallet->isPlaying());
  // Just before the end the bar may already be folding, so it only has to be still visible.
  EXPECT_GT(BarScale(), 0.0f);
  engine.RunSeconds(0.15);
  EXPECT_FALSE(wallet->isPlaying());
  EXPECT_NEAR(BarScale(), 0.0f, 1e-5f);
}

TEST_F(WalletButtonTest, ShowTipDuringAPaymentIsIgnored) {
  wallet->UpdataText(25);
  engine.RunSeconds(0.3);
  // ShowTip writes the balance on this label at once when it runs, so an unchanged text shows that
  // it was turned away.
  std::string counting = wallet->_tipText->text;
  wallet->ShowTip();
  EXPECT_EQ(wallet->_tipText->text, counting);

  // A tip started at 0.3 s would keep isPlaying true until 1.8 s.
  engine.RunSeconds(0.8);  // 1.1 s: the payment is over
  EXPECT_FALSE(wallet->isPlaying()) << "the tip did not start its own 1.5 s";
  engine.RunSeconds(0.3);
  EXPECT_NEAR(BarScale(), 0.0f, 1e-5f);
  EXPECT_EQ(Balance(), 25);
}

TEST_F(WalletButtonTest, ALaterWalletButtonRemovesItself) {
  GameObject* other = GameObject::Create("Wallet button 2");
  // The Ref turns false once the object is destroyed, which the plain pointer cannot tell. No
  // frame runs in between, so the removal has to happen within AddComponent. The first button
  // stays the current one, unlike BTC_Manager, where the newest takes over.
  Ref<GameObject> held = other;
  other->AddComponent<Wallter_Button>();
  EXPECT_FALSE(held);
  EXPECT_EQ(Wallter_Button::intance.Get(), wallet);
}

}  // namespace
