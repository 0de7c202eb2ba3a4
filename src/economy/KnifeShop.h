// The knife shop the home screen and the game scene open: a grid of every knife (cells ShopItem,
// paged by ShopPages), a large preview of the selected knife, the unlock counter and two unlock
// buttons that spend apples: on the selected knife, or on a random locked one after a short
// flashing draw. A tap on a cell selects that knife (a locked one only for the preview and the
// unlock); a second tap on the selected unlocked knife confirms it and closes the panel.
//
// Shares its state with the video shop (ShopWindow.h): the "KnifeUnlock_N" keys, the apples and
// the selection (GameManager). Each scene holds its own KnifeShop; the first live one that starts
// is `intance` and builds its grid.
#pragma once

#include <string>
#include <vector>

#include "economy/ShopKnife.h"
#include "economy/ShopPages.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/ui/UI.h"

class KnifeShop;

class ShopItem : public engine::Component {
 public:
  int index = 0;
  // Set up with the cell template.
  engine::Ref<engine::Image> bgImage;
  // Carries a mask; its first child holds the lock overlay image.
  engine::Ref<engine::Image> knifeImage;
  // The selection frame; its visibility is the cell's selection state.
  engine::Ref<engine::GameObject> selectIamge;
  // The padlock mark in the cell's corner: shown exactly while the knife is locked.
  engine::Ref<engine::GameObject> lockIcon;
  engine::Color unlockKnifeBGColor, lockKnifeBGColor;
  engine::Color unlockKnifeColor, lockKnifeColor;
  engine::AudioClipPtr unlockKnifesfx;   // an unlocked knife is chosen
  engine::AudioClipPtr lockKnifesfx;     // a locked knife is selected by a tap
  engine::AudioClipPtr confirmKnifeSfx;  // the selected unlocked knife is tapped again
  engine::Ref<KnifeShop> shopRef;
  ShopKnife knifeRef;

  bool KnifeUnlock() const { return ShopStore::KnifeUnlock(index); }
  void SetKnifeUnlock(bool unlocked) { ShopStore::SetKnifeUnlock(index, unlocked); }
  bool selected() const;
  // True: clears the previously selected cell first and becomes KnifeShop::selectedItem.
  void SetSelected(bool value);

  // Binds the cell to knife i of the shop's list.
  void setup(int i, KnifeShop* shop);
  void UpdateUIColor();
  // The tap: selects the cell, stores an unlocked knife as the selection, or confirms the selected
  // one (the panel closes); then refreshes the shop.
  void OnClick();
};

class KnifeShop : public engine::Component {
 public:
  static inline engine::Ref<KnifeShop> intance;
  static inline engine::Ref<ShopItem> selectedItem;

  // Set up with the scene.
  engine::Ref<engine::GameObject> shopUIParent;
  engine::Template shopKnifeTemplate;  // a cell, with a ShopItem
  engine::Ref<engine::GameObject> shopPageContent;
  engine::Ref<ShopPages> pages;
  engine::Ref<engine::TextLabel> unlockKnifeCounterLbl;
  engine::Ref<engine::Button> unlockNowBtn;
  engine::Ref<engine::Button> unlockRandomBtn;
  engine::Ref<engine::Image> selectedKnifeImageUnlock;
  engine::Ref<engine::Image> selectedKnifeImageLock;
  engine::Ref<engine::GameObject> knifeBackeffect1;
  engine::Ref<engine::GameObject> knifeBackeffect2;
  int UnlockPrice = 250;
  int UnlockRandomPrice = 250;
  std::vector<ShopKnife> shopKnifeList;
  engine::AudioClipPtr onUnlocksfx;
  engine::AudioClipPtr RandomUnlockSfx;
  // A disabled unlock button is drawn in this colour.
  engine::Color disabledButtonColor{0.55f, 0.55f, 0.6f, 1.0f};

  std::vector<engine::Ref<ShopItem>> shopItems;
  bool unlockingRandom = false;

  // Opens the panel with the stored knife selected.
  void showShop();
  // Hides the panel (the close button, the back key).
  void hideShop();
  bool IsOpen() const;
  // Refreshes the preview, effects, counter and buttons and publishes the stored knife (the
  // template the run throws, the home screen's picture).
  void UpdateUI();
  // Shows every cell's stored lock state and the stored selection again (a knife won in the video
  // shop is unlocked and chosen), then UpdateUI.
  void RefreshCells();
  void UnlockKnife();
  void UnlockRandomKnife();
  // Deletes every key of the settings store.
  void ClearPlayerPrefs();
  // 500 apples more.
  void addApple();

  void Start() override;

 private:
  void SetupShop();
  engine::Task UnlockRandomCoKnife();
  ShopItem* selectedShopItem() const;
};
