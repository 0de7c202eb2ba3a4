/*
 * Builds the wallet window once, as a tree under the given parent: a dimming root that covers it,
 * a box on that root, and the labels, coin and two buttons inside the box. The root's WalletWindow
 * component is handed the two balance labels and the cash-out button to work with. After that only
 * the tap handlers run here, and they show or hide whole panels through SetActive.
 */
#include "scenes/WalletWindowPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"
#include "shell/PanelBackKey.h"
#include "shell/SoundManager.h"
#include "wallet/WalletWindow.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 170);
  uib::Box box{uib::kCentre, {}, {900.0f, 900.0f}};
  const char* boxPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -130.0f}, {800.0f, 110.0f}}, 88.0f, kInk};
  uib::Box coin{uib::kCentre, {0.0f, 190.0f}, {120.0f, 120.0f}};
  uib::Text money{{uib::kCentre, {0.0f, 50.0f}, {800.0f, 100.0f}}, 72.0f, kInk};
  uib::Text btc{{uib::kCentre, {0.0f, -60.0f}, {800.0f, 80.0f}}, 52.0f, kInk};
  const char* buttonPicture = "Sprites/button_wide";
  // Measured from the box's centre line, this button spans -380 to -20 and the close button 20 to
  // 380, which leaves a gap of 40 and stays inside the box's half width of 450.
  uib::Box cashOut{uib::kBottom, {-200.0f, 150.0f}, {360.0f, 150.0f}};
  uib::Box close{uib::kBottom, {200.0f, 150.0f}, {360.0f, 150.0f}};
  uib::Caption caption{{}, {40.0f, 40.0f}, 60.0f, kInk};
};
constexpr Layout kLayout;

void Click() {
  if (SoundManager* sm = SoundManager::instance.Get()) sm->PlaybtnSfx();
}

}  // namespace

GameObject* MakeWalletWindow(Transform* parent, GameObject* cashOut) {
  GameObject* panel = uib::Stretch("WalletWindow", parent);
  uib::AddImage(panel, "", kLayout.dimColor);
  panel->AddComponent<PanelBackKey>();
  auto* window = panel->AddComponent<WalletWindow>();
  GameObject* box = uib::Rect("Box", &panel->transform(), kLayout.box);
  uib::AddImage(box, kLayout.boxPicture);
  Transform* b = &box->transform();
  uib::Label("Title", b, kLayout.title, "WALLET");
  // With raycasts off, the coin is decoration that takes no taps.
  uib::AddImage(uib::Rect("Coin", b, kLayout.coin), "Sprites/coin")->raycastTarget = false;
  window->moneyText = uib::Label("Money", b, kLayout.money, "$: 0");
  window->btcText = uib::Label("Btc", b, kLayout.btc, "BTC: 0");

  // The handlers run long after this function returns, so they hold Refs and test them; if the
  // form is gone, a tap only plays the sound.
  Ref<GameObject> form = cashOut;
  GameObject* cash = uib::PictureButton("CashOut", b, kLayout.cashOut, kLayout.buttonPicture,
                                        Color::White(), [form] {
                                          Click();
                                          if (form) form->SetActive(true);
                                        });
  uib::AddCaption(cash, kLayout.caption, "CASH OUT");
  window->button = cash->GetComponent<Button>();
  Ref<GameObject> self = panel;
  GameObject* close = uib::PictureButton("CloseWallet", b, kLayout.close, kLayout.buttonPicture,
                                         Color::White(), [self] {
                                           Click();
                                           if (self) self->SetActive(false);
                                         });
  uib::AddCaption(close, kLayout.caption, "CLOSE");
  panel->SetActive(false);
  return panel;
}

}  // namespace scenes
