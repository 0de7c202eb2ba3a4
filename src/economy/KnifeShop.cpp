#include "economy/KnifeShop.h"

#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "gameplay/GameManager.h"
#include "shell/MainMenu.h"
#include "shell/SettingUI.h"
#include "shell/SoundManager.h"
#include "shell/Toast.h"

using namespace engine;

namespace {

constexpr const char* kTooFewApples = "Opps! Don't have enough apples";
constexpr const char* kAlreadyUnlocked = "It's already unlocked!";
constexpr float kToastSeconds = 1.5f;

void Play(const AudioClipPtr& clip) {
  if (SoundManager::instance) SoundManager::instance->PlaySingle(clip, 1.0f);
}
void Click() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}

}  // namespace

// --- ShopItem ---------------------------------------------------------------------------------

bool ShopItem::selected() const {
  return selectIamge && selectIamge->activeSelf();
}

void ShopItem::SetSelected(bool value) {
  if (value) {
    ShopItem* last = KnifeShop::selectedItem.Get();
    if (last && last != this) last->SetSelected(false);
    KnifeShop::selectedItem = this;
  }
  if (selectIamge) selectIamge->SetActive(value);
}

void ShopItem::setup(int i, KnifeShop* shop) {
  index = i;
  shopRef = shop;
  if (shop && i >= 0 && i < static_cast<int>(shop->shopKnifeList.size()))
    knifeRef = shop->shopKnifeList[static_cast<size_t>(i)];
  if (knifeImage) {
    knifeImage->picture = knifeRef.sprite;
    // The lock overlay is the knife's own outline in the lock colour.
    if (Image* overlay = LockOverlay()) overlay->picture = knifeRef.sprite;
  }
  UpdateUIColor();
}

Image* ShopItem::LockOverlay() const {
  if (!knifeImage || knifeImage->transform().ChildCount() == 0) return nullptr;
  return knifeImage->transform().Children().front()->gameObject()->GetComponent<Image>();
}

void ShopItem::UpdateUIColor() {
  bool u = KnifeUnlock();
  if (bgImage) bgImage->color = u ? unlockKnifeBGColor : lockKnifeBGColor;
  if (knifeImage) knifeImage->mask = !u;
  if (Image* overlay = LockOverlay()) {
    overlay->color = u ? unlockKnifeColor : lockKnifeColor;
    overlay->gameObject()->SetActive(!u);
  }
}

void ShopItem::OnClick() {
  bool u = KnifeUnlock();
  if (u && selected()) {
    if (shopRef && shopRef->shopUIParent) shopRef->shopUIParent->SetActive(false);
    Play(confirmKnifeSfx);
  }
  if (!selected()) {
    SetSelected(true);
    if (!u) Play(lockKnifesfx);
  }
  if (u) {
    GameManager::SetSelectedKnifeIndex(index);
    Play(unlockKnifesfx);
  }
  if (shopRef) shopRef->UpdateUI();
}

// --- KnifeShop --------------------------------------------------------------------------------

void KnifeShop::Start() {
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

  shopItems.clear();
  if (!shopPageContent || !shopKnifeTemplate) return;
  for (int i = 0; i < static_cast<int>(shopKnifeList.size()); ++i) {
    GameObject* go = Instantiate(shopKnifeTemplate, &shopPageContent->transform());
    go->SetName(std::to_string(i));
    auto* item = go->GetComponent<ShopItem>();
    if (!item) continue;
    item->setup(i, this);
    shopItems.emplace_back(item);
  }
  if (ShopItem* cell = Cell(ShopStore::SelectedKnifeIndex(static_cast<int>(shopKnifeList.size()))))
    cell->OnClick();
}

ShopItem* KnifeShop::Cell(int index) const {
  if (index < 0 || index >= static_cast<int>(shopItems.size())) return nullptr;
  return shopItems[static_cast<size_t>(index)].Get();
}

ShopItem* KnifeShop::selectedShopItem() const {
  for (const auto& item : shopItems)
    if (item && item->selected()) return item.Get();
  return nullptr;
}

bool KnifeShop::IsOpen() const {
  return shopUIParent && shopUIParent->activeInHierarchy();
}

void KnifeShop::showShop() {
  if (shopUIParent) shopUIParent->SetActive(true);
  ShopItem* cell = Cell(ShopStore::SelectedKnifeIndex(static_cast<int>(shopKnifeList.size())));
  if (cell && !cell->selected()) cell->SetSelected(true);
  UpdateUI();
}

void KnifeShop::hideShop() {
  if (shopUIParent) shopUIParent->SetActive(false);
}

void KnifeShop::UpdateUI() {
  if (ShopItem* s = selectedShopItem()) {
    bool u = s->KnifeUnlock();
    std::string picture = s->knifeImage ? s->knifeImage->picture : s->knifeRef.sprite;
    for (Image* preview : {selectedKnifeImageUnlock.Get(), selectedKnifeImageLock.Get()})
      if (preview) preview->picture = picture;
    if (selectedKnifeImageUnlock) selectedKnifeImageUnlock->gameObject()->SetActive(u);
    if (selectedKnifeImageLock) selectedKnifeImageLock->gameObject()->SetActive(!u);
    for (GameObject* effect : {knifeBackeffect1.Get(), knifeBackeffect2.Get()})
      if (effect) effect->SetActive(u);
    if (pages) pages->ShowPageOf(s->index);
  }
  int unlocked = 0;
  for (const auto& item : shopItems)
    if (item && item->KnifeUnlock()) ++unlocked;
  int total = static_cast<int>(shopKnifeList.size());
  if (unlockKnifeCounterLbl)
    unlockKnifeCounterLbl->text = std::to_string(unlocked) + "/" + std::to_string(total);
  if (unlocked == total) {
    for (Button* b : {unlockNowBtn.Get(), unlockRandomBtn.Get()}) {
      if (!b) continue;
      b->interactable = false;
      if (auto* img = b->gameObject()->GetComponent<Image>()) img->color = disabledButtonColor;
    }
  }
  if (total == 0) return;
  const ShopKnife& knife = shopKnifeList[static_cast<size_t>(ShopStore::SelectedKnifeIndex(total))];
  GameManager::selectedKnifeTemplate = knife.knife;
  if (MainMenu::intance && MainMenu::intance->selectedKnifeImage)
    MainMenu::intance->selectedKnifeImage->picture = knife.sprite;
}

void KnifeShop::RefreshCells() {
  for (const auto& item : shopItems)
    if (item) item->UpdateUIColor();
  UpdateUI();
}

void KnifeShop::UnlockKnife() {
  if (unlockingRandom) return;
  ShopItem* s = selectedShopItem();
  if (GameManager::Apple() < UnlockPrice) {
    Toast::ShowMessage(kTooFewApples, kToastSeconds);
    Click();
    return;
  }
  if (!s || s->KnifeUnlock()) {
    Toast::ShowMessage(kAlreadyUnlocked, kToastSeconds);
    Click();
    return;
  }
  GameManager::SetApple(GameManager::Apple() - UnlockPrice);
  s->SetKnifeUnlock(true);
  s->UpdateUIColor();
  GameManager::SetSelectedKnifeIndex(s->index);
  UpdateUI();
  Play(onUnlocksfx);
}

void KnifeShop::UnlockRandomKnife() {
  bool anyLocked = false;
  for (const auto& item : shopItems)
    if (item && !item->KnifeUnlock()) anyLocked = true;
  if (!anyLocked) {
    // Every knife is unlocked: there is nothing to draw and nothing to pay for.
    Click();
    return;
  }
  if (GameManager::Apple() < UnlockRandomPrice) {
    Toast::ShowMessage(kTooFewApples, kToastSeconds);
    Click();
    return;
  }
  if (!unlockingRandom) StartTask(UnlockRandomCoKnife());
}

Task KnifeShop::UnlockRandomCoKnife() {
  unlockingRandom = true;
  std::vector<Ref<ShopItem>> locked;
  for (const auto& item : shopItems)
    if (item && !item->KnifeUnlock()) locked.push_back(item);
  int n = static_cast<int>(locked.size());
  Ref<ShopItem> before = selectedShopItem();
  Ref<ShopItem> chosen;
  for (int step = 0; step < 2 * n; ++step) {
    chosen = locked[static_cast<size_t>(Random::Range(0, n))];
    if (chosen && !chosen->selected()) {
      chosen->SetSelected(true);
      Play(RandomUnlockSfx);
    }
    co_await WaitForSeconds{0.2f};
  }
  // The balance is read again: another payment may have spent apples during the draw.
  if (!chosen || GameManager::Apple() < UnlockRandomPrice) {
    if (before) {
      before->SetSelected(true);
    } else if (selectedItem) {
      selectedItem->SetSelected(false);
    }
    unlockingRandom = false;
    UpdateUI();
    Toast::ShowMessage(kTooFewApples, kToastSeconds);
    Click();
    co_return;
  }
  GameManager::SetApple(GameManager::Apple() - UnlockRandomPrice);
  chosen->SetKnifeUnlock(true);
  chosen->UpdateUIColor();
  GameManager::SetSelectedKnifeIndex(chosen->index);
  UpdateUI();
  unlockingRandom = false;
  Play(onUnlocksfx);
}

void KnifeShop::ClearPlayerPrefs() {
  // The store is wiped and the scene reloaded, so no screen keeps a value from before.
  SettingUI::ClearPlayerPrefs();
}

void KnifeShop::addApple() {
  GameManager::SetApple(GameManager::Apple() + 500);
}
