/*
 * Keeps the balance as one integer in engine::Prefs with no cached copy, so it can be read without
 * a live manager. Pay goes through SetMoney on the live instance, which stores the sum and then
 * posts UpdateMoneyText. Without an instance Pay writes the store directly and posts nothing, so
 * listening views are not told.
 */
#include "wallet/BTC_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/store/SettingsStore.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "wallet/MoneyFormat.h"

namespace BTC {

namespace {
constexpr const char* kMoneyKey = "BTC_Money";
constexpr float kDollarsPerBtc = 100000000000.0f;
}  // namespace

int BTC_Manager::Money() const {
  return StoredMoney();
}

int BTC_Manager::StoredMoney() {
  return engine::Prefs::GetInt(kMoneyKey, 0);
}

void BTC_Manager::Pay(int count) {
  if (BTC_Manager* manager = instance.Get()) {
    manager->SetMoney(engine::math::SaturatingAdd(manager->Money(), count));
    return;
  }
  engine::Log::Error("No BTC_Manager in the scene: " + std::to_string(count) +
                     " stored without one");
  engine::Prefs::SetInt(kMoneyKey, engine::math::SaturatingAdd(StoredMoney(), count));
}

void BTC_Manager::SetMoney(int value) {
  engine::Prefs::SetInt(kMoneyKey, value);
  // Posted after the write, because listeners such as WalletWindow read the balance back from the
  // store and would otherwise show the old one.
  Notification::NotificationCenter::Default().Post(NotificationKey::UpdateMoneyText, std::any(this),
                                                   std::any());
}

std::string BTC_Manager::FormatBtc(int money) {
  // A balance of 5000000 gives 5000000 / 100000000000, shown as 0.00005 and not in exponent form.
  return wallet::ToPositional(static_cast<float>(money) / kDollarsPerBtc);
}

std::string BTC_Manager::BtcMoney() const {
  return FormatBtc(Money());
}

void BTC_Manager::Awake() {
  instance = this;
  Notification::NotificationCenter::Default().Register(
      std::string(NotificationKey::AdLimit), this,
      [this](const Notification::NotificationMessage&) {
        if (adLimit) adLimit->SetActive(true);
      });
}

void BTC_Manager::OnDestroy() {
  auto& center = Notification::NotificationCenter::Default();
  center.RemoveRegister(NotificationKey::AdLimit, this);
  // The manager itself never registered here; the wallet's views do, so the name is known and
  // the center says nothing (it warns only when no view ever listened).
  center.RemoveRegister(NotificationKey::UpdateMoneyText, this);
}

}  // namespace BTC
