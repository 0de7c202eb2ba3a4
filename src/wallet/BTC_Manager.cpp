#include "wallet/BTC_Manager.h"

#include "engine/SettingsStore.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "wallet/MoneyFormat.h"

namespace BTC {

namespace {
constexpr const char* kMoneyKey = "BTC_Money";
constexpr float kDollarsPerBtc = 100000000000.0f;
}  // namespace

int BTC_Manager::Money() const {
  return engine::Prefs::GetInt(kMoneyKey, 0);
}

void BTC_Manager::SetMoney(int value) {
  engine::Prefs::SetInt(kMoneyKey, value);
  Notification::NotificationCenter::Default().Post(NotificationKey::UpdateMoneyText, std::any(this),
                                                   std::any());
}

std::string BTC_Manager::FormatBtc(int money) {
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
  // Never registered; the center answers with its warning line, as it always has.
  center.RemoveRegister(NotificationKey::UpdateMoneyText, this);
}

}  // namespace BTC
