/*
 * Holds no balance in memory: reads and writes go through the settings store, and a change is
 * stored before the listeners are called, so a listener that asks for the balance gets the new
 * one.
 */
#include "economy/CurrencyController.h"

#include "engine/core/Math.h"
#include "engine/store/SettingsStore.h"

int CurrencyController::GetBalance() {
  return engine::Prefs::GetInt(CURRENCY, DEFAULT_CURRENCY);
}

void CurrencyController::SetBalance(int value) {
  engine::Prefs::SetInt(CURRENCY, value);
  engine::Prefs::Flush();
}

void CurrencyController::CreditBalance(int value) {
  // Saturates: a credit at INT_MAX leaves the balance there.
  SetBalance(engine::math::SaturatingAdd(GetBalance(), value));
  for (const auto& fn : onBalanceChanged)
    if (fn) fn();
  for (const auto& fn : onBallanceIncreased)
    if (fn) fn(value);
}

bool CurrencyController::DebitBalance(int value) {
  if (value < 0 || value > GetBalance()) return false;
  SetBalance(engine::math::SaturatingSub(GetBalance(), value));
  for (const auto& fn : onBalanceChanged)
    if (fn) fn();
  return true;
}
