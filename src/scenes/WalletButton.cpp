#include "scenes/WalletButton.h"

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "scenes/CashOutPanel.h"
#include "scenes/SceneTunables.h"
#include "scenes/UIBuilder.h"
#include "scenes/WalletWindowPanel.h"
#include "shell/SoundManager.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace scenes {

namespace {

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  int sortingOrder = tunables::kOrderWallet;
  uib::Box button{uib::kTopLeft, {110.0f, -110.0f}, {150.0f, 150.0f}};
  const char* picture = "Sprites/wallet";
  // The tip bar right of the button and the balance in it; the amount being paid right of the
  // bar, all in the top row of the screen (the button's centre 110 from the top).
  uib::Text addText{
      {uib::kRight, {500.0f, 0.0f}, {200.0f, 80.0f}}, 54.0f, Color::FromBytes(255, 222, 89)};
  uib::Box tipBar{uib::kRight, {210.0f, 0.0f}, {360.0f, 100.0f}};
  Color tipBarColor = Color::FromBytes(20, 24, 38, 230);
  uib::Text tipText{{uib::kCentre, {}, {340.0f, 90.0f}}, 46.0f, Color::White()};
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeWalletButton() {
  GameObject* canvas = uib::CanvasRoot("WalletCanvas", kLayout.sortingOrder);
  GameObject* button = uib::Rect("Wallet", &canvas->transform(), kLayout.button);
  uib::AddImage(button, kLayout.picture);
  auto* click = button->AddComponent<Button>();
  auto* wallet = button->AddComponent<Wallter_Button>();
  // Over the button and its tip, the cash-out form over the window.
  GameObject* cashOut = MakeCashOutPanel(&canvas->transform());
  GameObject* window = MakeWalletWindow(&canvas->transform(), cashOut);
  cashOut->transform().SetAsLastSibling();
  Ref<Wallter_Button> ref = wallet;
  Ref<GameObject> windowRef = window;
  click->AddListener([ref, windowRef] {
    if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
    if (ref) ref->ShowTip();
    if (windowRef) windowRef->SetActive(true);
  });
  wallet->_addText = uib::Label("AddText", &button->transform(), kLayout.addText, "");
  GameObject* bar = uib::Rect("TipBar", &button->transform(), kLayout.tipBar);
  uib::AddImage(bar, "", kLayout.tipBarColor);
  wallet->_tipText = uib::Label("TipText", &bar->transform(), kLayout.tipText, "$: 0");
  wallet->_tipBar = bar;
  return canvas;
}

}  // namespace scenes
