/*
 * Connects four game events to rows of the payout table and carries out the payment. Each handler
 * only names its row and passes on what the event knows, a place or an amount; Pay does the rest.
 * Pay adds the apples at once, then hands the money to the wallet button directly or through the
 * callback of the coin effect.
 */
#include "economy/Payouts.h"

#include <string>

#include "economy/RewardEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "records/GameEvents.h"
#include "records/GameManager.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace {

struct Connection {
  int knifeStuck = 0;
  int appleSliced = 0;
  int giftWatched = 0;
  int wheelStopped = 0;
};
Connection connection;

int Draw(PayoutRange r) {
  return Random::Range(r.min, r.max);
}

}  // namespace

void Payouts::Connect() {
  using records::GameEvents;
  // Without this, a second Connect would overwrite the stored ids, the earlier handlers could no
  // longer be removed, and one event would pay twice.
  Disconnect();
  connection.knifeStuck =
      GameEvents::knifeStuck.Connect([](Vector2 at) { Pay(Payout::KnifeStuck, at); });
  connection.appleSliced = GameEvents::appleSliced.Connect([] { Pay(Payout::AppleSliced); });
  connection.giftWatched = GameEvents::giftWatched.Connect([] { Pay(Payout::Gift); });
  connection.wheelStopped = GameEvents::wheelStopped.Connect(
      [](int amount) { Pay(Payout::Wheel, std::nullopt, amount); });
}

void Payouts::Disconnect() {
  using records::GameEvents;
  GameEvents::knifeStuck.Disconnect(connection.knifeStuck);
  GameEvents::appleSliced.Disconnect(connection.appleSliced);
  GameEvents::giftWatched.Disconnect(connection.giftWatched);
  GameEvents::wheelStopped.Disconnect(connection.wheelStopped);
  connection = {};
}

bool Payouts::Pay(Payout which, std::optional<Vector2> at, int eventMoney) {
  const PayoutRule& rule = PayoutOf(which);
  // Looked up before anything is drawn or added, so a scene without a wallet button leaves the
  // apples untouched too.
  Wallter_Button* wallet = FindObjectOfType<Wallter_Button>();
  if (!wallet) {
    Log::Warning(std::string("The ") + rule.what +
                 " found no wallet button to pay into; nothing was paid");
    return false;
  }
  int apples = Draw(rule.apples);
  if (apples != 0) GameManager::AddApple(apples);
  Ref<Wallter_Button> walletRef = wallet;
  // The money is drawn after the coins' own draws, as they set off.
  auto payMoney = [walletRef, rule, eventMoney] {
    // A wheel event of 500 pays exactly 500; a stuck knife ignores eventMoney and draws 10 to 39.
    int money = rule.moneyFromEvent ? eventMoney : Draw(rule.money);
    if (walletRef) walletRef->UpdataText(money);
  };
  RewardEffect* effect = rule.coins ? FindObjectOfType<RewardEffect>() : nullptr;
  if (effect) {
    effect->Show(*rule.coins, at.value_or(rule.coinsFrom), wallet->transform().position(),
                 payMoney);
  } else {
    payMoney();
  }
  return true;
}
