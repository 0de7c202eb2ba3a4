// Every payout of the game in one table: what the player earns for an apple, a stuck knife, the
// gift and the lucky wheel, and how it reaches them. A payout puts its apples into the player
// record and its money into the wallet button (Wallter_Button::UpdataText, which stores it at
// once), with coins flying to the button first where the row says so and the scene has the fly
// effect (RewardEffect). Connect ties the rows to the game's events (records/GameEvents.h).
#pragma once

#include <optional>

#include "economy/RewardEffectType.h"
#include "engine/core/Math.h"

// Whole numbers drawn from [min, max); a range with max <= min is min, paid without a draw.
struct PayoutRange {
  int min = 0;
  int max = 0;
};

struct PayoutRule {
  const char* what;
  PayoutRange apples;  // drawn first
  PayoutRange money;   // dollar units; unused when the event names the amount
  bool moneyFromEvent;
  // The coins that fly to the wallet button before the money lands (as they set off), if any.
  std::optional<RewardEffectType> coins;
  // Where the coins start when the event names no place (world units).
  engine::Vector2 coinsFrom;
};

enum class Payout { AppleSliced, KnifeStuck, Gift, Wheel };

// The table, in the order of Payout.
inline constexpr PayoutRule kPayouts[] = {
    {"apple", {1, 1}, {300, 600}, false, std::nullopt, {}},
    {"knife", {}, {10, 40}, false, RewardEffectType::NORMAL, {}},
    {"gift", {40, 70}, {1000, 5000}, false, std::nullopt, {}},
    {"wheel", {}, {}, true, RewardEffectType::MEET, {0.0f, 2.0f}},
};

constexpr const PayoutRule& PayoutOf(Payout p) {
  return kPayouts[static_cast<int>(p)];
}

struct Payouts {
  // Connects the table to the game's events; calling it again replaces the earlier connection.
  static void Connect();
  static void Disconnect();

  // Pays one row: apples and money go in together, or not at all when the scene has no wallet
  // button (one warning). `at` is where the coins start, if the event names a place;
  // `eventMoney` is the amount of a row whose event names it. Sums stop at the int range.
  // Returns whether it paid.
  static bool Pay(Payout which, std::optional<engine::Vector2> at = std::nullopt,
                  int eventMoney = 0);
};
