// The payout table on the real home scene: each of the game's events, raised the way the run, the
// gift and the wheel raise it, pays its row through the wallet button and the fly effect.
#include "economy/Payouts.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/RewardEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "records/GameEvents.h"
#include "records/GameManager.h"
#include "shell/SceneNames.h"
#include "support/GameTest.h"
#include "wallet/BTC_Manager.h"
#include "wallet/Wallter_Button.h"

using namespace engine;
using records::GameEvents;

namespace {

// One row of expectations: which payout, how to raise its event, and the inclusive bounds of what
// it adds to each balance.
struct EventCase {
  const char* name;
  Payout rule;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*raise)();
  int minApples, maxApples;  // inclusive
  int minMoney, maxMoney;    // inclusive
  int coins;                 // flying once the event is raised
};

// The apple, knife and gift rows are checked against ranges. The wheel's event carries its own
// amount, so its bounds meet at 250.
const EventCase kEvents[] = {
    {"Apple", Payout::AppleSliced, [] { GameEvents::appleSliced.Emit(); }, 1, 1, 300, 599, 0},
    {"Knife", Payout::KnifeStuck,
     [] {
       GameEvents::knifeStuck.Emit({0.0f, 1.0f});
     },
     0, 0, 10, 39, 2},
    {"Gift", Payout::Gift, [] { GameEvents::giftWatched.Emit(); }, 40, 69, 1000, 4999, 0},
    {"Wheel", Payout::Wheel, [] { GameEvents::wheelStopped.Emit(250); }, 0, 0, 250, 250, 30},
};

class PayoutsTest : public testsupport::GameTest, public ::testing::WithParamInterface<EventCase> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(scenes::kGameScene);
  }
  static int Money() { return BTC::BTC_Manager::StoredMoney(); }
  // Gives -1 when the scene has no effect, which differs from an effect with nothing flying (0).
  // The tests compare counts before and after, so a missing effect shows as no change.
  static int Coins() {
    RewardEffect* fly = FindObjectOfType<RewardEffect>();
    return fly ? fly->transform().ChildCount() : -1;
  }
};

TEST_P(PayoutsTest, AnEventPaysItsRowAtOnce) {
  const EventCase& c = GetParam();
  // A fixed seed makes the drawn amounts repeat from run to run.
  Random::Seed(5);
  for (int i = 0; i < 12; ++i) {
    int apples = GameManager::Apple(), money = Money(), coins = Coins();
    c.raise();
    // No frame runs between raising the event and this reading, so a payout put off to a later
    // frame fails the lower bounds.
    int a = GameManager::Apple() - apples, m = Money() - money;
    ASSERT_GE(a, c.minApples);
    ASSERT_LE(a, c.maxApples);
    ASSERT_GE(m, c.minMoney) << "stored in the frame of the event";
    ASSERT_LE(m, c.maxMoney);
    ASSERT_EQ(Coins() - coins, c.coins);
    // Gives flights time to proceed between rounds. Coins that are still flying do no harm,
    // because the next round takes its own count before it raises the event.
    eng.RunSeconds(2.0);
  }
}

TEST_P(PayoutsTest, WithoutAWalletButtonNothingIsPaid) {
  const EventCase& c = GetParam();
  ASSERT_TRUE(Wallter_Button::intance);
  // Removed at once rather than at the end of a frame, since the event is raised below without a
  // tick in between.
  DestroyImmediate(Wallter_Button::intance->gameObject());
  int apples = GameManager::Apple(), money = Money(), coins = Coins();
  LogCapture log;
  c.raise();
  EXPECT_EQ(GameManager::Apple(), apples);
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(Coins(), coins);
  // The text is built from the payout's own row, so the warning has to name the event that was
  // raised. Exactly one warning is expected per event.
  EXPECT_EQ(
      log.Count(LogLevel::Warning, std::string("The ") + PayoutOf(c.rule).what +
                                       " found no wallet button to pay into; nothing was paid"),
      1);
}

INSTANTIATE_TEST_SUITE_P(Events, PayoutsTest, ::testing::ValuesIn(kEvents),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                           return std::string(info.param.name);
                         });

// Disconnect comes first because the handlers are shared by the whole process and an earlier test
// may have left them connected. The second Connect must not add a handler, or each event would pay
// twice: the counts stay at 1, not 2.
TEST(PayoutsConnectionTest, TheTableListensOnlyWhileConnectedAndOnce) {
  Payouts::Disconnect();
  EXPECT_EQ(GameEvents::appleSliced.HandlerCount(), 0u);
  Payouts::Connect();
  Payouts::Connect();
  EXPECT_EQ(GameEvents::knifeStuck.HandlerCount(), 1u);
  EXPECT_EQ(GameEvents::appleSliced.HandlerCount(), 1u);
  EXPECT_EQ(GameEvents::giftWatched.HandlerCount(), 1u);
  EXPECT_EQ(GameEvents::wheelStopped.HandlerCount(), 1u);
}

}  // namespace
