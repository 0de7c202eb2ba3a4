#include "economy/ShopWindow.h"

#include <initializer_list>
#include <string>

#include "ads/AdsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TweenCreation.h"
#include "engine/TweenManager.h"
#include "gameplay/GameManager.h"
#include "shell/MainMenu.h"
#include "shell/RewardVideoResult.h"
#include "shell/SoundManager.h"
#include "shell/Toast.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.5f;

void Play(const AudioClipPtr& clip) {
  if (SoundManager::instance) SoundManager::instance->PlaySingle(clip, 1.0f);
}
void Click() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}

// Moves a UI element's anchored position, laying it out at every step so the layout keeps it.
Tween& SlideTo(GameObject& go, Vector2 to) {
  Ref<UIRect> r = go.GetComponent<UIRect>();
  return To([r] { return r ? r->anchoredPosition : Vector2{}; },
            [r](Vector2 v) {
              if (!r) return;
              r->anchoredPosition = v;
              r->ForceLayout();
            },
            to, kSlideSeconds)
      .SetTarget(&go)
      .SetEase(Ease::Linear);
}

void PlaceAt(GameObject* go, Vector2 at) {
  if (auto* r = go ? go->GetComponent<UIRect>() : nullptr) {
    r->anchoredPosition = at;
    r->ForceLayout();
  }
}

// Stops the slides of the window's parts, so a slide cut short does not move them later.
void StopSlides(std::initializer_list<GameObject*> parts) {
  for (GameObject* go : parts)
    if (go) KillTweensOf(go);
}

Vector2 Anchored(GameObject* go) {
  auto* r = go ? go->GetComponent<UIRect>() : nullptr;
  return r ? r->anchoredPosition : Vector2{};
}

}  // namespace

// --- ShopElement ------------------------------------------------------------------------------

bool ShopElement::Selected() const {
  return selectIamge && selectIamge->activeSelf();
}

void ShopElement::SetSelected(bool value) {
  if (value) {
    ShopElement* last = ShopWindow::selectedItem.Get();
    if (last && last != this) last->SetSelected(false);
    ShopWindow::selectedItem = this;
  }
  if (selectIamge) selectIamge->SetActive(value);
}

Image* ShopElement::LockOverlay() const {
  if (!knifeImage || knifeImage->transform().ChildCount() == 0) return nullptr;
  return knifeImage->transform().Children().front()->gameObject()->GetComponent<Image>();
}

void ShopElement::Setup(int i, ShopWindow* shop) {
  index = i;
  shopRef = shop;
  if (shop && i >= 0 && i < static_cast<int>(shop->shopKnifeList.size()))
    knifeRef = shop->shopKnifeList[static_cast<size_t>(i)];
  if (knifeImage) {
    knifeImage->picture = knifeRef.sprite;
    if (Image* overlay = LockOverlay()) overlay->picture = knifeRef.sprite;
  }
  if (adIcon) adIcon->SetActive(!KnifeUnlock());
  UpdateUIColor();
}

void ShopElement::UpdateUIColor() {
  bool u = KnifeUnlock();
  if (bgImage) bgImage->color = u ? unlockKnifeBGColor : lockKnifeBGColor;
  if (knifeImage) knifeImage->mask = !u;
  if (Image* overlay = LockOverlay()) {
    overlay->color = u ? unlockKnifeColor : lockKnifeColor;
    overlay->gameObject()->SetActive(!u);
  }
  if (adIcon) adIcon->SetActive(!u);
}

void ShopElement::Start() {
  Ref<ShopElement> self = this;
  Notification::RegisterRewardVideoResult(this,
                                          [this](bool rewarded) { OnViewRewardAd(rewarded); });
  if (auto* b = gameObject()->GetComponent<Button>())
    b->AddListener([self] {
      if (self) self->OnTap();
    });
}

void ShopElement::OnDestroy() {
  Notification::RemoveRewardVideoResult(this);
}

void ShopElement::OnTap() {
  if (KnifeUnlock()) {
    OnClick();
    return;
  }
  if (_isView) return;
  _isView = true;
  AdsManager::PlayRewardVideoAd();
}

void ShopElement::OnViewRewardAd(bool rewarded) {
  if (rewarded && _isView) {
    SetKnifeUnlock(true);
    UpdateUIColor();
    OnClick();
  }
  _isView = false;
}

void ShopElement::OnClick() {
  Log::Info("OnClick");
  bool u = KnifeUnlock();
  if (u && Selected()) {
    if (shopRef && shopRef->shopUIParent) shopRef->shopUIParent->SetActive(false);
    Play(confirmKnifeSfx);
  }
  if (!Selected()) {
    SetSelected(true);
    if (!u) Play(lockKnifesfx);
  }
  if (u) {
    GameManager::SetSelectedKnifeIndex(index);
    Play(unlockKnifesfx);
  }
  if (shopRef) shopRef->UpdateUI();
}

// --- ShopWindow -------------------------------------------------------------------------------

void ShopWindow::Start() {
  if (!intance) {
    intance = this;
    SetupShop();
  }
  Ref<ShopWindow> self = this;
  if (closeBtn)
    closeBtn->AddListener([self] {
      if (self) self->Close();
    });
}

void ShopWindow::SetupShop() {
  shopItems.clear();
  if (!shopPageContent || !shopKnifeTemplate) return;
  for (int i = 0; i < static_cast<int>(shopKnifeList.size()); ++i) {
    GameObject* go = Instantiate(shopKnifeTemplate, &shopPageContent->transform());
    go->SetName(std::to_string(i));
    auto* item = go->GetComponent<ShopElement>();
    if (!item) continue;
    item->Setup(i, this);
    shopItems.emplace_back(item);
  }
  if (ShopElement* cell =
          Cell(ShopStore::SelectedKnifeIndex(static_cast<int>(shopKnifeList.size()))))
    cell->OnClick();
}

void ShopWindow::OnEnable() {
  _closing = false;
  // The parts rest where the scene laid them out; they come in from off-screen.
  GameObject* grid = shopUIParent.Get();
  GameObject* second = shop.Get();
  GameObject* top = topImg.Get();
  StopSlides({grid, second, top});
  if (grid) {
    grid->SetActive(true);
    PlaceAt(grid, {-slideDistance, Anchored(grid).y});
  }
  if (second) PlaceAt(second, {-slideDistance, Anchored(second).y});
  Vector2 topRest = topPos ? Anchored(topPos.Get()) : Anchored(top);
  if (top) PlaceAt(top, {topRest.x, topRest.y + slideDistance});
  if (!grid) return;
  Ref<GameObject> secondRef = second, topRef = top;
  SlideTo(*grid, {0.0f, Anchored(grid).y}).OnComplete([secondRef, topRef, topRest] {
    if (topRef) SlideTo(*topRef.Get(), topRest);
    if (secondRef) SlideTo(*secondRef.Get(), {0.0f, Anchored(secondRef.Get()).y});
  });
  // Knives unlocked elsewhere since the last visit show unlocked.
  for (const auto& item : shopItems)
    if (item) item->UpdateUIColor();
  if (!shopItems.empty()) ShowShop();
}

void ShopWindow::Close() {
  if (_closing) return;
  _closing = true;
  Click();
  GameObject* grid = shopUIParent.Get();
  GameObject* top = topImg.Get();
  StopSlides({grid, shop.Get(), top});
  if (grid) SlideTo(*grid, {-slideDistance, Anchored(grid).y});
  Vector2 topRest = topPos ? Anchored(topPos.Get()) : Anchored(top);
  if (top) SlideTo(*top, {topRest.x, topRest.y + slideDistance});
  Ref<ShopWindow> self = this;
  auto done = [self] {
    if (!self) return;
    self->gameObject()->SetActive(false);
    if (self->onClosed) self->onClosed();
  };
  if (shop) {
    SlideTo(*shop.Get(), {-slideDistance, Anchored(shop.Get()).y}).OnComplete(done);
  } else {
    done();
  }
}

bool ShopWindow::IsOpen() const {
  return gameObject()->activeInHierarchy();
}

ShopElement* ShopWindow::Cell(int index) const {
  if (index < 0 || index >= static_cast<int>(shopItems.size())) return nullptr;
  return shopItems[static_cast<size_t>(index)].Get();
}

ShopElement* ShopWindow::selectedShopItem() const {
  for (const auto& item : shopItems)
    if (item && item->Selected()) return item.Get();
  return nullptr;
}

void ShopWindow::ShowShop() {
  if (shopUIParent) shopUIParent->SetActive(true);
  ShopElement* cell = Cell(ShopStore::SelectedKnifeIndex(static_cast<int>(shopKnifeList.size())));
  if (cell && !cell->Selected()) cell->SetSelected(true);
  UpdateUI();
}

void ShopWindow::UpdateUI() {
  if (ShopElement* s = selectedShopItem()) {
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
  if (total == 0) return;
  const ShopKnife& knife = shopKnifeList[static_cast<size_t>(ShopStore::SelectedKnifeIndex(total))];
  GameManager::selectedKnifeTemplate = knife.knife;
  if (MainMenu::intance && MainMenu::intance->selectedKnifeImage)
    MainMenu::intance->selectedKnifeImage->picture = knife.sprite;
}

void ShopWindow::UnlockKnife() {
  if (unlockingRandom) return;
  ShopElement* s = selectedShopItem();
  if (GameManager::Apple() < UnlockPrice || !s || s->KnifeUnlock()) {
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

void ShopWindow::UnlockRandomKnife() {
  bool anyLocked = false;
  for (const auto& item : shopItems)
    if (item && !item->KnifeUnlock()) anyLocked = true;
  // Every knife unlocked: nothing to draw, nothing to pay.
  if (!anyLocked || GameManager::Apple() < UnlockRandomPrice) {
    Click();
    return;
  }
  if (!unlockingRandom) StartTask(UnlockRandomCoKnife());
}

Task ShopWindow::UnlockRandomCoKnife() {
  unlockingRandom = true;
  std::vector<Ref<ShopElement>> locked;
  for (const auto& item : shopItems)
    if (item && !item->KnifeUnlock()) locked.push_back(item);
  int n = static_cast<int>(locked.size());
  Ref<ShopElement> before = selectedShopItem();
  Ref<ShopElement> chosen;
  for (int step = 0; step < 2 * n; ++step) {
    chosen = locked[static_cast<size_t>(Random::Range(0, n))];
    if (chosen && !chosen->Selected()) {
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
    Toast::ShowMessage("Opps! Don't have enough apples", 1.5f);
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
