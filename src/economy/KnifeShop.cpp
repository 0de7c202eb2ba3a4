/*
 * Runs the knife shop's screen: its cells, its prices and its two ways to buy, a chosen knife or a
 * random one. The work on the grid is handed to ShopGrid, while this code decides what a press may
 * do and in which order the conditions are tested. Start has to run first, as it builds the cells
 * that the selection and the purchases work on.
 */
#include "economy/KnifeShop.h"

#include "economy/ShopGrid.h"
#include "engine/store/SettingsStore.h"
#include "records/GameManager.h"
#include "shell/SettingUI.h"
#include "shell/Toast.h"

using namespace engine;

namespace {

constexpr const char* kAlreadyUnlocked = "It's already unlocked!";
constexpr float kToastSeconds = 1.5f;

}  // namespace

// --- ShopItem ---------------------------------------------------------------------------------

bool ShopItem::selected() const {
  return ShopGrid::IsSelected(*this);
}

void ShopItem::SetSelected(bool value) {
  // The selection is one slot on the shop class, shared by the cells, not a flag in each cell.
  ShopGrid::Select(*this, value, KnifeShop::selectedItem);
}

void ShopItem::setup(int i, KnifeShop* shop) {
  ShopGrid::Bind(*this, i, shop);
  UpdateUIColor();
}

void ShopItem::UpdateUIColor() {
  ShopGrid::ShowLockState(*this);
}

void ShopItem::OnClick() {
  ShopGrid::Choose(*this);
}

// --- KnifeShop --------------------------------------------------------------------------------

void KnifeShop::Start() {
  // The first shop to start takes the slot; a later one returns before it builds cells or prices.
  if (intance) return;
  intance = this;
  SetupShop();
}

void KnifeShop::SetupShop() {
  auto price = [](Button* b, int value) {
    if (!b) return;
    if (auto* label = b->gameObject()->GetComponentInChildren<TextLabel>(true))
      label->text = std::to_string(value);
  };
  price(unlockNowBtn.Get(), UnlockPrice);
  price(unlockRandomBtn.Get(), UnlockRandomPrice);
  ShopGrid::BuildCells(*this, &ShopItem::setup);
}

ShopItem* KnifeShop::selectedShopItem() const {
  return ShopGrid::SelectedCell(*this);
}

bool KnifeShop::IsOpen() const {
  return shopUIParent && shopUIParent->activeInHierarchy();
}

void KnifeShop::showShop() {
  ShopGrid::Open(*this);
}

void KnifeShop::hideShop() {
  if (shopUIParent) shopUIParent->SetActive(false);
}

void KnifeShop::UpdateUI() {
  ShopGrid::ShowSelection(*this);
  int unlocked = ShopGrid::ShowCounter(*this);
  // This only switches the buttons off; no branch here turns them on again.
  if (unlocked == static_cast<int>(shopKnifeList.size())) {
    for (Button* b : {unlockNowBtn.Get(), unlockRandomBtn.Get()}) {
      if (!b) continue;
      b->interactable = false;
      if (auto* img = b->gameObject()->GetComponent<Image>()) img->color = disabledButtonColor;
    }
  }
  ShopGrid::PublishStoredKnife(*this);
}

void KnifeShop::RefreshCells() {
  ShopGrid::Refresh(*this);
}

void KnifeShop::UnlockKnife() {
  // While a random draw runs, a press is ignored without a sound or a message, so no second
  // payment mixes with the draw.
  if (unlockingRandom) return;
  ShopItem* s = selectedShopItem();
  // Apples are tested before the lock state: a player who is short of them hears about that even
  // when the chosen knife is already unlocked.
  if (GameManager::Apple() < UnlockPrice) {
    ShopGrid::ShowTooFewApples();
    ShopGrid::Click();
    return;
  }
  // Having no cell selected gets the same message as an unlocked knife, and nothing is paid.
  if (!s || s->KnifeUnlock()) {
    Toast::ShowMessage(kAlreadyUnlocked, kToastSeconds);
    ShopGrid::Click();
    return;
  }
  ShopGrid::PayAndUnlock(*this, *s, UnlockPrice);
  ShopGrid::Play(onUnlocksfx);
}

void KnifeShop::UnlockRandomKnife() {
  if (!ShopGrid::AnyLocked(*this)) {
    // Every knife is unlocked: there is nothing to draw and nothing to pay for.
    ShopGrid::Click();
    return;
  }
  if (GameManager::Apple() < UnlockRandomPrice) {
    ShopGrid::ShowTooFewApples();
    ShopGrid::Click();
    return;
  }
  // A press during a running draw starts no second one.
  if (!unlockingRandom) StartTask(UnlockRandomCoKnife());
}

Task KnifeShop::UnlockRandomCoKnife() {
  return ShopGrid::DrawRandomUnlock(*this);
}

void KnifeShop::ClearPlayerPrefs() {
  // The store is wiped and the scene reloaded, so no screen keeps a value from before.
  SettingUI::ClearPlayerPrefs();
}

void KnifeShop::addApple() {
  GameManager::AddApple(500);
}
