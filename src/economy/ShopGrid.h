// What both knife shops do the same way with their grid of cells: the knife shop (KnifeShop, cells
// ShopItem) and the video shop (ShopWindow, cells ShopElement). Each function is written once
// over the shop and cell type; each shop keeps its own entry points and its own refusals (which
// show a toast and which do not).
//
// A cell type has the fields `index`, `shopRef`, `knifeRef`, `bgImage`, `knifeImage`,
// `selectIamge`, `lockIcon`, the four colours and three sounds, and `KnifeUnlock`,
// `SetKnifeUnlock`, `SetSelected` and `UpdateUIColor`. A shop type has `shopItems`,
// `shopKnifeList`, `shopPageContent`, `shopKnifeTemplate`, `shopUIParent`, the preview images and
// effects, `pages`, `unlockKnifeCounterLbl`, the prices and sounds, `unlockingRandom`, the static
// `selectedItem` and `UpdateUI`. Main thread only, like the shops.
#pragma once

#include <string>
#include <vector>

#include "economy/ShopKnife.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/ui/UI.h"
#include "records/GameManager.h"
#include "shell/MainMenu.h"

struct ShopGrid {
  // Plays `clip` once through the sound manager (nothing without one).
  static void Play(const engine::AudioClipPtr& clip);
  // The button click, for a refused or closing tap.
  static void Click();
  // "Opps! Don't have enough apples" on the toast.
  static void ShowTooFewApples();
  // The lock overlay: the Image on the first child of the knife image, or null.
  static engine::Image* LockOverlay(const engine::Ref<engine::Image>& knifeImage);

  // --- a cell ---

  // The selection frame's visibility is the cell's selection state.
  template <class Cell>
  static bool IsSelected(const Cell& cell) {
    return cell.selectIamge && cell.selectIamge->activeSelf();
  }

  // True: clears the previously selected cell first and becomes `current` (the shop's
  // selectedItem).
  template <class Cell>
  static void Select(Cell& cell, bool value, engine::Ref<Cell>& current) {
    if (value) {
      Cell* last = current.Get();
      if (last && last != &cell) last->SetSelected(false);
      current = &cell;
    }
    if (cell.selectIamge) cell.selectIamge->SetActive(value);
  }

  // Binds the cell to knife i of the shop's list and shows its picture (the lock overlay is the
  // knife's own outline in the lock colour).
  template <class Cell, class Shop>
  static void Bind(Cell& cell, int i, Shop* shop) {
    cell.index = i;
    cell.shopRef = shop;
    if (shop && i >= 0 && i < static_cast<int>(shop->shopKnifeList.size()))
      cell.knifeRef = shop->shopKnifeList[static_cast<size_t>(i)];
    if (cell.knifeImage) {
      cell.knifeImage->picture = cell.knifeRef.sprite;
      if (engine::Image* overlay = LockOverlay(cell.knifeImage))
        overlay->picture = cell.knifeRef.sprite;
    }
  }

  // The cell's colours, mask, overlay and padlock mark for its stored lock state.
  template <class Cell>
  static void ShowLockState(Cell& cell) {
    bool u = cell.KnifeUnlock();
    if (cell.lockIcon) cell.lockIcon->SetActive(!u);
    if (cell.bgImage) cell.bgImage->color = u ? cell.unlockKnifeBGColor : cell.lockKnifeBGColor;
    if (cell.knifeImage) cell.knifeImage->mask = !u;
    if (engine::Image* overlay = LockOverlay(cell.knifeImage)) {
      overlay->color = u ? cell.unlockKnifeColor : cell.lockKnifeColor;
      overlay->gameObject()->SetActive(!u);
    }
  }

  // The cell's tap: selects it, stores an unlocked knife as the selection, or confirms the
  // selected one (the grid closes); then refreshes the shop.
  template <class Cell>
  static void Choose(Cell& cell) {
    bool u = cell.KnifeUnlock();
    if (u && IsSelected(cell)) {
      if (cell.shopRef && cell.shopRef->shopUIParent) cell.shopRef->shopUIParent->SetActive(false);
      Play(cell.confirmKnifeSfx);
    }
    if (!IsSelected(cell)) {
      cell.SetSelected(true);
      if (!u) Play(cell.lockKnifesfx);
    }
    if (u) {
      GameManager::SetSelectedKnifeIndex(cell.index);
      Play(cell.unlockKnifesfx);
    }
    if (cell.shopRef) cell.shopRef->UpdateUI();
  }

  // --- a shop ---

  // Makes a cell for every knife of the list (named by its index, bound by `setup`), then taps
  // the cell of the stored selection.
  template <class Cell, class Shop>
  static void BuildCells(Shop& shop, void (Cell::*setup)(int, Shop*)) {
    shop.shopItems.clear();
    if (!shop.shopPageContent || !shop.shopKnifeTemplate) return;
    for (int i = 0; i < static_cast<int>(shop.shopKnifeList.size()); ++i) {
      engine::GameObject* go =
          engine::Instantiate(shop.shopKnifeTemplate, &shop.shopPageContent->transform());
      go->SetName(std::to_string(i));
      auto* item = go->template GetComponent<Cell>();
      if (!item) continue;
      (item->*setup)(i, &shop);
      shop.shopItems.emplace_back(item);
    }
    if (Cell* cell = CellAt(shop, StoredIndex(shop))) cell->OnClick();
  }

  template <class Shop>
  static int StoredIndex(const Shop& shop) {
    return ShopStore::SelectedKnifeIndex(static_cast<int>(shop.shopKnifeList.size()));
  }

  // The cell of knife `index`, or null.
  template <class Shop>
  static auto* CellAt(const Shop& shop, int index) {
    using Cell = decltype(shop.shopItems.front().Get());
    if (index < 0 || index >= static_cast<int>(shop.shopItems.size())) return Cell{};
    return shop.shopItems[static_cast<size_t>(index)].Get();
  }

  // The selected cell, or null.
  template <class Shop>
  static auto* SelectedCell(const Shop& shop) {
    using Cell = decltype(shop.shopItems.front().Get());
    for (const auto& item : shop.shopItems)
      if (item && IsSelected(*item)) return item.Get();
    return Cell{};
  }

  // Selects the cell of the stored knife (the other shop may have chosen another meanwhile).
  template <class Shop>
  static void SelectStored(Shop& shop) {
    auto* cell = CellAt(shop, StoredIndex(shop));
    if (cell && !IsSelected(*cell)) cell->SetSelected(true);
  }

  // Shows every cell's stored lock state (a knife may have been won elsewhere since) and the
  // stored knife selected, then the shop's UpdateUI.
  template <class Shop>
  static void Refresh(Shop& shop) {
    for (const auto& item : shop.shopItems)
      if (item) item->UpdateUIColor();
    SelectStored(shop);
    shop.UpdateUI();
  }

  // Shows the grid, refreshed.
  template <class Shop>
  static void Open(Shop& shop) {
    if (shop.shopUIParent) shop.shopUIParent->SetActive(true);
    Refresh(shop);
  }

  // The preview of the selected cell (the picture, locked or not, the effects behind an unlocked
  // one) and the page that holds it.
  template <class Shop>
  static void ShowSelection(Shop& shop) {
    auto* s = SelectedCell(shop);
    if (!s) return;
    bool u = s->KnifeUnlock();
    std::string picture = s->knifeImage ? s->knifeImage->picture : s->knifeRef.sprite;
    for (engine::Image* preview :
         {shop.selectedKnifeImageUnlock.Get(), shop.selectedKnifeImageLock.Get()})
      if (preview) preview->picture = picture;
    if (shop.selectedKnifeImageUnlock) shop.selectedKnifeImageUnlock->gameObject()->SetActive(u);
    if (shop.selectedKnifeImageLock) shop.selectedKnifeImageLock->gameObject()->SetActive(!u);
    for (engine::GameObject* effect : {shop.knifeBackeffect1.Get(), shop.knifeBackeffect2.Get()})
      if (effect) effect->SetActive(u);
    if (shop.pages) shop.pages->ShowPageOf(s->index);
  }

  // Writes "unlocked/total" on the counter; returns the unlocked cells.
  template <class Shop>
  static int ShowCounter(Shop& shop) {
    int unlocked = 0;
    for (const auto& item : shop.shopItems)
      if (item && item->KnifeUnlock()) ++unlocked;
    int total = static_cast<int>(shop.shopKnifeList.size());
    if (shop.unlockKnifeCounterLbl)
      shop.unlockKnifeCounterLbl->text = std::to_string(unlocked) + "/" + std::to_string(total);
    return unlocked;
  }

  // The stored knife becomes the one the run throws and the home screen's picture (nothing with
  // an empty list).
  template <class Shop>
  static void PublishStoredKnife(const Shop& shop) {
    int total = static_cast<int>(shop.shopKnifeList.size());
    if (total == 0) return;
    const ShopKnife& knife =
        shop.shopKnifeList[static_cast<size_t>(ShopStore::SelectedKnifeIndex(total))];
    GameManager::selectedKnifeTemplate = knife.knife;
    if (MainMenu::intance && MainMenu::intance->selectedKnifeImage)
      MainMenu::intance->selectedKnifeImage->picture = knife.sprite;
  }

  // Some cell is still locked.
  template <class Shop>
  static bool AnyLocked(const Shop& shop) {
    for (const auto& item : shop.shopItems)
      if (item && !item->KnifeUnlock()) return true;
    return false;
  }

  // Pays `price` apples for the cell's knife, unlocks and stores it as the selection, and
  // refreshes the shop (the caller plays the unlock sound).
  template <class Shop, class Cell>
  static void PayAndUnlock(Shop& shop, Cell& cell, int price) {
    GameManager::SetApple(engine::math::SaturatingSub(GameManager::Apple(), price));
    cell.SetKnifeUnlock(true);
    cell.UpdateUIColor();
    GameManager::SetSelectedKnifeIndex(cell.index);
    shop.UpdateUI();
  }

  // The random unlock: the selection flashes over the locked cells (two steps a cell, 0.2 s
  // each), then the last one drawn is bought for UnlockRandomPrice. If the apples no longer cover
  // it, the selection from before comes back and the toast says so. `unlockingRandom` holds
  // while it runs. The caller starts it only with a locked cell.
  template <class Shop>
  static engine::Task DrawRandomUnlock(Shop& shop) {
    using CellRef = typename decltype(shop.shopItems)::value_type;
    shop.unlockingRandom = true;
    std::vector<CellRef> locked;
    for (const auto& item : shop.shopItems)
      if (item && !item->KnifeUnlock()) locked.push_back(item);
    int n = static_cast<int>(locked.size());
    CellRef before = SelectedCell(shop);
    CellRef chosen;
    for (int step = 0; step < 2 * n; ++step) {
      chosen = locked[static_cast<size_t>(engine::Random::Range(0, n))];
      if (chosen && !IsSelected(*chosen)) {
        chosen->SetSelected(true);
        Play(shop.RandomUnlockSfx);
      }
      co_await engine::WaitForSeconds{0.2f};
    }
    // The balance is read again: another payment may have spent apples during the draw.
    if (!chosen || GameManager::Apple() < shop.UnlockRandomPrice) {
      if (before) {
        before->SetSelected(true);
      } else if (Shop::selectedItem) {
        Shop::selectedItem->SetSelected(false);
      }
      shop.unlockingRandom = false;
      shop.UpdateUI();
      ShowTooFewApples();
      Click();
      co_return;
    }
    PayAndUnlock(shop, *chosen, shop.UnlockRandomPrice);
    shop.unlockingRandom = false;
    Play(shop.onUnlocksfx);
  }
};
