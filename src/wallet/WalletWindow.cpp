/*
 * Fills two labels from the live BTC_Manager, on a repeating timer and on each UpdateMoneyText
 * post. Both paths end in UpdateText, which reads the balance afresh and leaves the labels as they
 * are while there is no manager.
 */
#include "wallet/WalletWindow.h"

#include <string>

#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "wallet/BTC_Manager.h"

void WalletWindow::Awake() {
  Notification::NotificationCenter::Default().Register(
      std::string(NotificationKey::UpdateMoneyText), this,
      [this](const Notification::NotificationMessage&) { UpdateText(); });
}

void WalletWindow::OnDestroy() {
  Notification::NotificationCenter::Default().RemoveRegister(NotificationKey::UpdateMoneyText,
                                                             this);
}

void WalletWindow::OnEnable() {
  // OnEnable can run again each time the panel is shown; the flag keeps later runs from adding
  // another listener or restarting the repeat.
  if (_activated) return;
  _activated = true;
  if (button) button->AddListener([] {});
  CancelInvoke("UpdateText");
  InvokeRepeating("UpdateText", 0.0f, 2.0f, [this] { UpdateText(); });
}

void WalletWindow::UpdateText() {
  BTC::BTC_Manager* m = BTC::BTC_Manager::instance.Get();
  if (!m) return;
  if (btcText) btcText->text = "BTC: " + m->BtcMoney();
  if (moneyText) moneyText->text = "$: " + std::to_string(m->Money());
}
