// A ruby balance in the settings store ("ruby", 10 when absent), with listeners for changes.
// Nothing in the game spends rubies yet.
#pragma once

#include <functional>
#include <vector>

class CurrencyController {
 public:
  static constexpr const char* CURRENCY = "ruby";
  static constexpr int DEFAULT_CURRENCY = 10;

  // Called after every change, in subscription order.
  static inline std::vector<std::function<void()>> onBalanceChanged;
  // Called after a credit with the credited amount.
  static inline std::vector<std::function<void(int)>> onBallanceIncreased;

  static int GetBalance();
  // Writes the balance and flushes the store to disk at once.
  static void SetBalance(int value);
  static void CreditBalance(int value);
  // Takes `value` off the balance when it is at most the balance. A negative value would credit
  // the balance, so it is refused like a too large one: false, nothing changes.
  static bool DebitBalance(int value);
};
