/*
 * Checks the balance kept in the settings store under "BTC_Money". The store is the state the
 * cases share with the code: they write it directly or through BTC_Manager, then read back the
 * stored number, the BTC figure, the notification posted and the labels of a WalletWindow. Game
 * time moves only when a case ticks the engine, so the window's refresh can be timed exactly.
 */
#include "wallet/BTC_Manager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "shell/NotificationCenter.h"
#include "support/HeadlessEngine.h"
#include "wallet/WalletWindow.h"

using namespace engine;

namespace {

class BalanceTest : public testsupport::EngineTest {
 protected:
  // Made after the base fixture, whose engine has to exist before an object can be created.
  BTC::BTC_Manager* manager = GameObject::Create("BTC")->AddComponent<BTC::BTC_Manager>();
};

TEST_F(BalanceTest, TheBtcFigureIsTheSinglePrecisionQuotientInPlainDigits) {
  struct Case {
    int money;
    const char* btc;
  };
  // The figures fit a division by 1e11: 5000 gives 0.00000005. They keep seven significant digits,
  // so 123456789 ends in 4568, and the last 1 for 999999 comes from single precision, since the
  // exact quotient is 0.00000999999.
  const Case cases[] = {
      {0, "0"},
      {1, "0.00000000001"},
      {5000, "0.00000005"},
      {123456, "0.00000123456"},
      {999999, "0.000009999991"},
      {1000000, "0.00001"},
      {10000000, "0.0001"},
      {123456789, "0.001234568"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    Prefs::SetInt("BTC_Money", c.money);
    EXPECT_EQ(BTC::BTC_Manager::instance->BtcMoney(), c.btc);
  }
}

TEST_F(BalanceTest, APaymentAtTheTopOfTheRangeKeepsTheBalanceThere) {
  // The pass without a manager has to come second, since it destroys the fixture's one. The first
  // payment would reach 2147483716, 69 past the largest int, and has to stop at 2147483647; one
  // more must not wrap round.
  for (bool withManager : {true, false}) {
    if (!withManager) DestroyImmediate(manager->gameObject());
    Prefs::SetInt("BTC_Money", 2147483600);
    BTC::BTC_Manager::Pay(116);
    EXPECT_EQ(Prefs::GetInt("BTC_Money", 0), 2147483647) << "with a manager: " << withManager;
    BTC::BTC_Manager::Pay(1);
    EXPECT_EQ(Prefs::GetInt("BTC_Money", 0), 2147483647) << "with a manager: " << withManager;
  }
}

TEST_F(BalanceTest, WritingTheBalanceStoresItAndPostsUpdateMoneyText) {
  EXPECT_EQ(manager->Money(), 0) << "absent reads 0";
  std::vector<Notification::NotificationMessage> posts;
  int target = 0;
  auto& center = Notification::NotificationCenter::Default();
  // The address of target only names this registration, so that RemoveRegister can find it again.
  center.Register(std::string("UpdateMoneyText"), &target,
                  [&](const Notification::NotificationMessage& m) {
                    EXPECT_EQ(Prefs::GetInt("BTC_Money", -1), 4321) << "stored before the post";
                    posts.push_back(m);
                  });

  manager->SetMoney(4321);
  // The handler refers to locals of this test, so it is taken off before they go.
  center.RemoveRegister("UpdateMoneyText", &target);

  EXPECT_EQ(manager->Money(), 4321);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].message, "UpdateMoneyText");
  ASSERT_EQ(posts[0].objectInfo.type(), typeid(BTC::BTC_Manager*));
  EXPECT_EQ(std::any_cast<BTC::BTC_Manager*>(posts[0].objectInfo), manager);
  EXPECT_FALSE(posts[0].objectMsg.has_value());
}

TEST_F(BalanceTest, TheNewestManagerIsInstance) {
  auto* newer = GameObject::Create("BTC 2")->AddComponent<BTC::BTC_Manager>();
  EXPECT_EQ(BTC::BTC_Manager::instance.Get(), newer);
}

TEST_F(BalanceTest, TheWalletWindowShowsAStoredBalanceAtOnceAndOtherChangesEveryTwoSeconds) {
  Prefs::SetInt("BTC_Money", 999999);
  GameObject* go = GameObject::Create("Wallet window");
  // Inactive while it is put together, so that the window finds its labels and button when it
  // becomes active.
  go->SetActive(false);
  auto* window = go->AddComponent<WalletWindow>();
  window->btcText = GameObject::Create("btc", &go->transform())->AddComponent<TextLabel>();
  window->moneyText = GameObject::Create("money", &go->transform())->AddComponent<TextLabel>();
  window->button = go->AddComponent<Button>();
  go->SetActive(true);
  engine.Tick();
  EXPECT_EQ(window->btcText->text, "BTC: 0.000009999991");
  EXPECT_EQ(window->moneyText->text, "$: 999999");
  EXPECT_EQ(window->button->onClick.listenerCount(), 1);

  // Through the manager: the window hears "UpdateMoneyText" and shows it at once, and the center
  // has no warning to give, since the name is registered.
  LogCapture log;
  manager->SetMoney(5000);
  EXPECT_EQ(window->btcText->text, "BTC: 0.00000005");
  EXPECT_EQ(window->moneyText->text, "$: 5000");
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);

  // Written past the manager: seen at the next refresh, every 2 s.
  engine.RunSeconds(0.5);
  // 1.9 s after the window's first frame the old figure still stands; at 2.05 s the refresh has
  // passed.
  Prefs::SetInt("BTC_Money", 7000);
  engine.RunSeconds(1.4);
  EXPECT_EQ(window->moneyText->text, "$: 5000") << "no refresh before 2 s";
  engine.RunSeconds(0.15);
  EXPECT_EQ(window->moneyText->text, "$: 7000");
}

}  // namespace
