// Owns the stored play-money balance ("BTC_Money") and its BTC figure.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace BTC {

class BTC_Manager : public engine::Component {
 public:
  // The most recently created manager.
  static inline engine::Ref<BTC_Manager> instance;

  // The ad-limit view, hidden until "AdLimit" is posted; set up with the scene.
  engine::Ref<engine::GameObject> adLimit;

  // The balance in dollar units. Writing stores it at once and posts "UpdateMoneyText".
  int Money() const;
  void SetMoney(int value);
  // The stored balance, with or without a live manager.
  static int StoredMoney();
  // Adds `count` to the balance through the live manager. Every scene holds one; should a scene
  // lack it, the amount is stored all the same and an error line says so: no payment is lost.
  static void Pay(int count);
  // The balance divided by 100,000,000,000 in single precision, cut to 7 significant digits,
  // as plain positional text ("0.00000123456").
  std::string BtcMoney() const;
  static std::string FormatBtc(int money);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace BTC
