#include "scenes/KnifeShopPanel.h"

#include <memory>
#include <string>

#include "economy/KnifeShop.h"
#include "economy/ShopPages.h"
#include "economy/ShopWindow.h"
#include "engine/tween/TweenCreation.h"
#include "engine/ui/UI.h"
#include "scenes/Content.h"
#include "scenes/ShopWindowPanel.h"
#include "scenes/Templates.h"
#include "scenes/UIBuilder.h"
#include "shell/PanelBackKey.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// A button with a caption and, for the unlock buttons, a price line under it: an apple and the
// number (the price label is the button's first label, where the shop writes the price).
struct PanelButton {
  const char* name;
  uib::Box box;
  const char* picture;
  const char* caption;
  bool price;
};

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). The box
// stays between the wallet and apples at the top (down to 185) and the ad banner (the bottom 150).
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 170);
  uib::Box box{uib::kCentre, {0.0f, -15.0f}, {1000.0f, 1540.0f}};
  const char* boxPicture = "Sprites/panel";
  // Inside the box, from its centre.
  uib::Text title{{uib::kCentre, {0.0f, 660.0f}, {520.0f, 100.0f}}, 80.0f, kInk};
  // Lower than the title and as far right as the title allows: the art's top-left corner stud
  // (about (-433, 703)) stays clear of the text.
  uib::Text counter{{uib::kCentre, {-360.0f, 635.0f}, {190.0f, 80.0f}}, 56.0f, kInk};
  // Over the art's top-right corner stud (about (433, 703), drawn at the corners' scale), which
  // it hides.
  uib::Box close{uib::kCentre, {400.0f, 670.0f}, {120.0f, 120.0f}};
  uib::Text closeText{{uib::kCentre, {}, {100.0f, 100.0f}}, 64.0f, kInk};
  const char* roundPicture = "Sprites/button_round";
  // The preview: the knife over its two background effects (a turning ring and a pulsing glow).
  // The knife ends 25 above the grid's top row (at 240).
  uib::Box preview{uib::kCentre, {0.0f, 425.0f}, {80.0f, 320.0f}};
  uib::Box effect1{uib::kCentre, {0.0f, 425.0f}, {340.0f, 340.0f}};
  uib::Box effect2{uib::kCentre, {0.0f, 425.0f}, {240.0f, 240.0f}};
  Color effect1Color = Color::FromBytes(255, 206, 84, 200);
  Color effect2Color = Color::FromBytes(255, 240, 190, 150);
  Color lockedPreviewColor = Color::FromBytes(30, 32, 44, 235);
  float effectTurnSeconds = 6.0f;
  float effectPulseSeconds = 0.8f;
  // The grid: 4 x 3 cells a page.
  uib::Box grid{uib::kCentre, {0.0f, -80.0f}, {900.0f, 680.0f}};
  int columns = 4;
  int rows = 3;
  engine::Vector2 spacing{220.0f, 220.0f};
  // Page buttons beside the free-knife button.
  uib::Box prev{uib::kCentre, {-390.0f, -467.0f}, {130.0f, 100.0f}};
  uib::Box next{uib::kCentre, {390.0f, -467.0f}, {130.0f, 100.0f}};
  uib::Text arrowText{{uib::kCentre, {}, {110.0f, 100.0f}}, 64.0f, kInk};
  PanelButton freeKnife{
      "FreeKnife", {uib::kCentre, {0.0f, -467.0f}, {500.0f, 100.0f}}, "", "FREE KNIFE", false};
  Color freeKnifeColor = Color::FromBytes(84, 54, 214);
  uib::Box freeKnifeIcon{uib::kLeft, {60.0f, 0.0f}, {80.0f, 80.0f}};
  uib::Text freeKnifeText{{uib::kCentre, {40.0f, 0.0f}, {360.0f, 90.0f}}, 52.0f, Color::White()};
  // The unlock buttons keep 75 clear of the box's bottom edge, about the title's margin at the
  // top, and clear of the art's corner studs; the cells, the free-knife row and these buttons
  // sit about 20 apart.
  PanelButton unlockNow{"UnlockNow",
                        {uib::kCentre, {-215.0f, -615.0f}, {400.0f, 160.0f}},
                        "Sprites/button_wide",
                        "UNLOCK",
                        true};
  PanelButton unlockRandom{"UnlockRandom",
                           {uib::kCentre, {215.0f, -615.0f}, {400.0f, 160.0f}},
                           "Sprites/button_wide",
                           "RANDOM",
                           true};
  // Inside an unlock button.
  uib::Text captionText{{uib::kCentre, {0.0f, 32.0f}, {380.0f, 64.0f}}, 50.0f, kInk};
  uib::Text priceText{{uib::kCentre, {30.0f, -34.0f}, {200.0f, 60.0f}}, 50.0f, kInk};
  uib::Box priceApple{uib::kCentre, {-70.0f, -34.0f}, {56.0f, 56.0f}};
  const char* applePicture = "Sprites/apple";
  // A cell: its background, the selection frame, the knife with its lock overlay, the badge.
  engine::Vector2 cell{200.0f, 200.0f};
  uib::Box frame{uib::kCentre, {}, {184.0f, 184.0f}};
  uib::Box cellKnife{uib::kCentre, {}, {44.0f, 176.0f}};
  uib::Box badge{uib::kTopRight, {-34.0f, -34.0f}, {56.0f, 56.0f}};
  const char* badgePicture = "Sprites/video";
  // The padlock of a locked cell, in the corner opposite the video badge so both read.
  uib::Box lockMark{uib::kTopLeft, {34.0f, -34.0f}, {56.0f, 56.0f}};
  const char* lockPicture = "Sprites/lock";
  Color frameColor = Color::FromBytes(255, 206, 84);
  Color unlockedCellColor = Color::FromBytes(72, 80, 112);
  Color lockedCellColor = Color::FromBytes(46, 50, 68);
  Color lockColor = Color::FromBytes(22, 24, 34, 235);
};
constexpr Layout kLayout;

void Click() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}

GameObject* MakePanelButton(Transform* parent, const PanelButton& def,
                            std::function<void()> onClick) {
  GameObject* b = uib::PictureButton(def.name, parent, def.box, def.picture, Color::White(),
                                     std::move(onClick));
  if (def.price) {
    uib::Label("Price", &b->transform(), kLayout.priceText, "0");
    uib::AddImage(uib::Rect("Apple", &b->transform(), kLayout.priceApple), kLayout.applePicture)
        ->raycastTarget = false;
  }
  uib::Label("Text", &b->transform(), kLayout.captionText, def.caption);
  return b;
}

GameObject* RoundButton(const std::string& name, Transform* parent, const uib::Box& box,
                        const char* text, std::function<void()> onClick) {
  GameObject* b = uib::PictureButton(name, parent, box, kLayout.roundPicture, Color::White(),
                                     std::move(onClick));
  uib::Label("Text", &b->transform(), kLayout.arrowText, text);
  return b;
}

}  // namespace

std::vector<ShopKnife> ShopKnifeList() {
  const GameContent& content = Content();
  std::vector<ShopKnife> list;
  list.push_back({MakeKnifeTemplate(content.defaultKnife), content.defaultKnife.sprite});
  for (const KnifeDef& def : content.shopKnives)
    list.push_back({MakeKnifeTemplate(def), def.sprite});
  return list;
}

Template MakeShopCellTemplate(bool videoShop) {
  return Template{"ShopCell", [videoShop](GameObject& root) {
                    auto* r = root.AddComponent<UIRect>();
                    r->sizeDelta = kLayout.cell;
                    Image* bg = uib::AddImage(&root, "", kLayout.unlockedCellColor);
                    auto* button = root.AddComponent<Button>();
                    GameObject* frame = uib::Rect("Frame", &root.transform(), kLayout.frame);
                    uib::AddImage(frame, "", kLayout.frameColor);
                    frame->SetActive(false);
                    GameObject* knife = uib::Rect("Knife", &root.transform(), kLayout.cellKnife);
                    Image* knifeImage = uib::AddImage(knife, "");
                    uib::AddImage(uib::Stretch("Lock", &knife->transform()), "", kLayout.lockColor);
                    GameObject* lockMark =
                        uib::Rect("LockMark", &root.transform(), kLayout.lockMark);
                    uib::AddImage(lockMark, kLayout.lockPicture)->raycastTarget = false;
                    const GameClips& clips = GameClips::Get();
                    auto fill = [&](auto* cell) {
                      cell->bgImage = bg;
                      cell->knifeImage = knifeImage;
                      cell->selectIamge = frame;
                      cell->lockIcon = lockMark;
                      cell->unlockKnifeBGColor = kLayout.unlockedCellColor;
                      cell->lockKnifeBGColor = kLayout.lockedCellColor;
                      cell->unlockKnifeColor = Color::White();
                      cell->lockKnifeColor = kLayout.lockColor;
                      cell->unlockKnifesfx = clips.woodHit;
                      cell->lockKnifesfx = clips.knifeHit;
                      cell->confirmKnifeSfx = clips.lastHit;
                    };
                    if (videoShop) {
                      auto* cell = root.AddComponent<ShopElement>();
                      fill(cell);
                      GameObject* badge = uib::Rect("Video", &root.transform(), kLayout.badge);
                      uib::AddImage(badge, kLayout.badgePicture)->raycastTarget = false;
                      cell->adIcon = badge;
                    } else {
                      auto* cell = root.AddComponent<ShopItem>();
                      fill(cell);
                      button->AddListener(uib::Call(cell, &ShopItem::OnClick));
                    }
                  }};
}

GameObject* MakeKnifeShopPanel(Transform* parent) {
  // The holder stays active and carries the shop; the panel under it covers the screen while it
  // is open, so its dim keeps every tap off the game or the home screen.
  GameObject* holder = uib::Stretch("KnifeShop", parent);
  auto* shop = holder->AddComponent<KnifeShop>();
  GameObject* panel = uib::Stretch("Panel", &holder->transform());
  uib::AddImage(panel, "", kLayout.dimColor);
  GameObject* box = uib::Rect("Box", &panel->transform(), kLayout.box);
  uib::AddImage(box, kLayout.boxPicture);
  Transform* b = &box->transform();

  uib::Label("Title", b, kLayout.title, "KNIVES");
  shop->unlockKnifeCounterLbl = uib::Label("Counter", b, kLayout.counter, "1/1");
  Ref<KnifeShop> shopRef = shop;
  RoundButton("CloseShop", b, kLayout.close, "X", [shopRef] {
    Click();
    if (shopRef) shopRef->hideShop();
  });

  GameObject* effect1 = uib::Rect("Effect1", b, kLayout.effect1);
  uib::AddImage(effect1, "Sprites/glow", kLayout.effect1Color)->raycastTarget = false;
  DORotate(effect1->transform(), -360.0f, kLayout.effectTurnSeconds, RotateMode::LocalAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
  GameObject* effect2 = uib::Rect("Effect2", b, kLayout.effect2);
  uib::AddImage(effect2, "Sprites/spark", kLayout.effect2Color)->raycastTarget = false;
  DOScale(effect2->transform(), 1.15f, kLayout.effectPulseSeconds)
      .SetEase(Ease::InOutQuad)
      .SetLoops(-1, LoopType::Yoyo);
  shop->knifeBackeffect1 = effect1;
  shop->knifeBackeffect2 = effect2;
  shop->selectedKnifeImageUnlock = uib::AddImage(uib::Rect("Preview", b, kLayout.preview), "");
  shop->selectedKnifeImageLock =
      uib::AddImage(uib::Rect("PreviewLocked", b, kLayout.preview), "", kLayout.lockedPreviewColor);

  GameObject* grid = uib::Rect("Grid", b, kLayout.grid);
  auto* pages = panel->AddComponent<ShopPages>();
  pages->content = grid;
  pages->columns = kLayout.columns;
  pages->rows = kLayout.rows;
  pages->spacing = kLayout.spacing;
  pages->prevBtn = RoundButton("PagePrev", b, kLayout.prev, "<", Click)->GetComponent<Button>();
  pages->nextBtn = RoundButton("PageNext", b, kLayout.next, ">", Click)->GetComponent<Button>();

  // The video shop is made last, so it lies over this panel.
  auto video = std::make_shared<Ref<GameObject>>();
  GameObject* free = uib::PictureButton("FreeKnife", b, kLayout.freeKnife.box, "",
                                        kLayout.freeKnifeColor, [video] {
                                          Click();
                                          if (*video) (*video)->SetActive(true);
                                        });
  uib::AddImage(uib::Rect("Icon", &free->transform(), kLayout.freeKnifeIcon), kLayout.badgePicture)
      ->raycastTarget = false;
  uib::Label("Text", &free->transform(), kLayout.freeKnifeText, kLayout.freeKnife.caption);

  shop->unlockNowBtn =
      MakePanelButton(b, kLayout.unlockNow, uib::Call(shop, &KnifeShop::UnlockKnife))
          ->GetComponent<Button>();
  shop->unlockRandomBtn =
      MakePanelButton(b, kLayout.unlockRandom, uib::Call(shop, &KnifeShop::UnlockRandomKnife))
          ->GetComponent<Button>();

  shop->shopUIParent = panel;
  // The back key closes the shop while it is the panel on top (the video shop opens over it).
  Ref<KnifeShop> backRef = shop;
  panel->AddComponent<PanelBackKey>()->onBack = [backRef] {
    if (backRef) backRef->hideShop();
  };
  shop->shopPageContent = grid;
  shop->pages = pages;
  shop->shopKnifeTemplate = MakeShopCellTemplate(false);
  shop->shopKnifeList = ShopKnifeList();
  const GameClips& clips = GameClips::Get();
  shop->onUnlocksfx = clips.unlock;
  shop->RandomUnlockSfx = clips.tick;
  panel->SetActive(false);
  *video = MakeShopWindowPanel(parent);
  return holder;
}

}  // namespace scenes
