#include "economy/ShopWindow.h"

#include <algorithm>

#include <initializer_list>
#include <string>

#include "ads/AdsManager.h"
#include "economy/ShopGrid.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenCreation.h"
#include "engine/tween/TweenManager.h"
#include "records/GameManager.h"
#include "shell/RewardVideoResult.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.5f;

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

// Where a part waits left of the window: all of it beyond the window's left edge (the window
// is wider than the reference width on a wide screen), and at least `distance` away.
float OffLeft(GameObject* part, float distance) {
  auto* r = part ? part->GetComponent<UIRect>() : nullptr;
  GameObject* parent = part ? part->ParentObject() : nullptr;
  auto* window = parent ? parent->GetComponent<UIRect>() : nullptr;
  if (!r || !window) return -distance;
  return -std::max(distance, 0.5f * (window->width() + r->width()) + 20.0f);
}

}  // namespace

// --- ShopElement ------------------------------------------------------------------------------

bool ShopElement::Selected() const {
  return ShopGrid::IsSelected(*this);
}

void ShopElement::SetSelected(bool value) {
  ShopGrid::Select(*this, value, ShopWindow::selectedItem);
}

void ShopElement::Setup(int i, ShopWindow* shop) {
  ShopGrid::Bind(*this, i, shop);
  if (adIcon) adIcon->SetActive(!KnifeUnlock());
  UpdateUIColor();
}

void ShopElement::UpdateUIColor() {
  ShopGrid::ShowLockState(*this);
  if (adIcon) adIcon->SetActive(!KnifeUnlock());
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
  ShopGrid::Choose(*this);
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
  ShopGrid::BuildCells(*this, &ShopElement::Setup);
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
    PlaceAt(grid, {OffLeft(grid, slideDistance), Anchored(grid).y});
  }
  // The lower panel comes in with the grid, wholly outside the window until then.
  if (second) PlaceAt(second, {OffLeft(second, slideDistance), Anchored(second).y});
  Vector2 topRest = topPos ? Anchored(topPos.Get()) : Anchored(top);
  if (top) PlaceAt(top, {topRest.x, topRest.y + slideDistance});
  if (!grid) return;
  Ref<GameObject> topRef = top;
  if (second) SlideTo(*second, {0.0f, Anchored(second).y});
  SlideTo(*grid, {0.0f, Anchored(grid).y}).OnComplete([topRef, topRest] {
    if (topRef) SlideTo(*topRef.Get(), topRest);
  });
  // Knives unlocked elsewhere since the last visit show unlocked (ShowShop refreshes every cell).
  if (!shopItems.empty()) ShowShop();
}

void ShopWindow::Close() {
  if (_closing) return;
  _closing = true;
  ShopGrid::Click();
  GameObject* grid = shopUIParent.Get();
  GameObject* top = topImg.Get();
  StopSlides({grid, shop.Get(), top});
  if (grid) SlideTo(*grid, {OffLeft(grid, slideDistance), Anchored(grid).y});
  Vector2 topRest = topPos ? Anchored(topPos.Get()) : Anchored(top);
  if (top) SlideTo(*top, {topRest.x, topRest.y + slideDistance});
  Ref<ShopWindow> self = this;
  auto done = [self] {
    if (!self) return;
    self->gameObject()->SetActive(false);
    if (self->onClosed) self->onClosed();
  };
  if (shop) {
    SlideTo(*shop.Get(), {OffLeft(shop.Get(), slideDistance), Anchored(shop.Get()).y})
        .OnComplete(done);
  } else {
    done();
  }
}

bool ShopWindow::IsOpen() const {
  return gameObject()->activeInHierarchy();
}

ShopElement* ShopWindow::selectedShopItem() const {
  return ShopGrid::SelectedCell(*this);
}

void ShopWindow::ShowShop() {
  ShopGrid::Open(*this);
}

void ShopWindow::UpdateUI() {
  ShopGrid::ShowSelection(*this);
  ShopGrid::ShowCounter(*this);
  ShopGrid::PublishStoredKnife(*this);
}

void ShopWindow::UnlockKnife() {
  if (unlockingRandom) return;
  ShopElement* s = selectedShopItem();
  if (GameManager::Apple() < UnlockPrice || !s || s->KnifeUnlock()) {
    ShopGrid::Click();
    return;
  }
  ShopGrid::PayAndUnlock(*this, *s, UnlockPrice);
  ShopGrid::Play(onUnlocksfx);
}

void ShopWindow::UnlockRandomKnife() {
  // Every knife unlocked: nothing to draw, nothing to pay.
  if (!ShopGrid::AnyLocked(*this) || GameManager::Apple() < UnlockRandomPrice) {
    ShopGrid::Click();
    return;
  }
  if (!unlockingRandom) StartTask(UnlockRandomCoKnife());
}

Task ShopWindow::UnlockRandomCoKnife() {
  return ShopGrid::DrawRandomUnlock(*this);
}
