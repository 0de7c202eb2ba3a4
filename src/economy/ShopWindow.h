// The video shop: the knife grid again (cells ShopElement), where a tap on a locked knife asks
// for a rewarded video and the knife is won when the video was watched to the end. The window
// slides in when its object becomes active and slides out (then deactivates) on its close
// button. It also offers the apple unlocks of the knife shop (UnlockKnife, UnlockRandomKnife) as
// entry points, without toasts for a refusal.
//
// Shares its state with KnifeShop: the "KnifeUnlock_N" keys, the apples and the selection. The
// first live window that starts is `intance` and builds its grid.
#pragma once

#include <functional>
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

class ShopWindow;

class ShopElement : public engine::Component {
 public:
  int index = 0;
  // Set up with the cell template (as ShopItem's, plus the video badge).
  engine::Ref<engine::Image> bgImage;
  engine::Ref<engine::Image> knifeImage;
  engine::Ref<engine::GameObject> selectIamge;
  engine::Ref<engine::GameObject> lockIcon;  // shown exactly while the knife is locked
  engine::AudioClipPtr unlockKnifesfx;
  engine::AudioClipPtr lockKnifesfx;
  engine::AudioClipPtr confirmKnifeSfx;
  engine::Color unlockKnifeBGColor, lockKnifeBGColor;
  engine::Color unlockKnifeColor, lockKnifeColor;
  engine::Ref<engine::GameObject> adIcon;
  engine::Ref<ShopWindow> shopRef;
  ShopKnife knifeRef;

  bool KnifeUnlock() const { return ShopStore::KnifeUnlock(index); }
  void SetKnifeUnlock(bool unlocked) { ShopStore::SetKnifeUnlock(index, unlocked); }
  bool Selected() const;
  void SetSelected(bool value);
  // This cell asked for a rewarded video and waits for its outcome.
  bool IsWaitingForVideo() const { return _isView; }

  void Setup(int i, ShopWindow* shop);
  void UpdateUIColor();
  void OnClick();
  // The tap: an unlocked knife runs OnClick; a locked one asks for a rewarded video (once until
  // its outcome arrives) and stays unselected.
  void OnTap();
  // The "ViewRewardAd" handler: a watched video unlocks the knife only if this cell asked.
  void OnViewRewardAd(bool rewarded);

  void Start() override;
  void OnDestroy() override;

 private:
  bool _isView = false;
};

class ShopWindow : public engine::Component {
 public:
  static inline engine::Ref<ShopWindow> intance;
  static inline engine::Ref<ShopElement> selectedItem;

  // Set up with the scene.
  engine::Ref<engine::GameObject> shopUIParent;  // the grid panel, slid in and out
  engine::Template shopKnifeTemplate;            // a cell, with a ShopElement and a Button
  engine::Ref<engine::GameObject> shopPageContent;
  engine::Ref<ShopPages> pages;
  engine::Ref<engine::TextLabel> unlockKnifeCounterLbl;
  engine::Ref<engine::Image> selectedKnifeImageUnlock;
  engine::Ref<engine::Image> selectedKnifeImageLock;
  engine::Ref<engine::GameObject> knifeBackeffect1;
  engine::Ref<engine::GameObject> knifeBackeffect2;
  std::vector<ShopKnife> shopKnifeList;
  engine::AudioClipPtr onUnlocksfx;
  engine::AudioClipPtr RandomUnlockSfx;
  engine::Ref<engine::GameObject> topPos;  // where the top image rests
  engine::Ref<engine::GameObject> topImg;
  engine::Ref<engine::GameObject> shop;  // the second panel, slid with the grid
  engine::Ref<engine::Button> closeBtn;
  // How far off-screen the slid parts wait (canvas units).
  float slideDistance = 1000.0f;
  // Called once the window has slid out and deactivated.
  std::function<void()> onClosed;

  std::vector<engine::Ref<ShopElement>> shopItems;
  int UnlockPrice = 250;
  int UnlockRandomPrice = 250;
  bool unlockingRandom = false;

  void ShowShop();
  void UpdateUI();
  void UnlockKnife();
  void UnlockRandomKnife();
  // Slides the window out; it deactivates once the slide ends.
  void Close();
  // Shown, or sliding in or out.
  bool IsOpen() const;

  void Start() override;
  void OnEnable() override;

 private:
  void SetupShop();
  engine::Task UnlockRandomCoKnife();
  ShopElement* selectedShopItem() const;
  bool _closing = false;
};
