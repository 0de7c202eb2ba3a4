#include "scenes/ShopWindowPanel.h"

#include "economy/KnifeShop.h"
#include "economy/ShopPages.h"
#include "economy/ShopWindow.h"
#include "engine/ui/UI.h"
#include "scenes/Content.h"
#include "scenes/KnifeShopPanel.h"
#include "scenes/UIBuilder.h"
#include "shell/PanelBackKey.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up), between the
// wallet and apples at the top (down to 185) and the ad banner (the bottom 150).
struct Layout {
  // Over the knife shop, which shows nowhere through it: not between the panels, nor its close
  // button beside the title.
  Color dimColor = Color::FromBytes(16, 18, 28);
  // The title at rest (TopPos) and its words: a panel of its own, as the others' boards.
  uib::Box top{uib::kCentre, {0.0f, 675.0f}, {900.0f, 150.0f}};
  const char* topPicture = "Sprites/panel";
  uib::Text topText{{uib::kCentre, {}, {860.0f, 100.0f}}, 68.0f, kInk};
  // The grid panel, with the counter on top and the page buttons at the bottom.
  uib::Box gridPanel{uib::kCentre, {0.0f, 40.0f}, {1000.0f, 1000.0f}};
  const char* panelPicture = "Sprites/panel";
  uib::Text hint{{uib::kCentre, {-90.0f, 420.0f}, {700.0f, 80.0f}}, 46.0f, kInk};
  uib::Text counter{{uib::kCentre, {370.0f, 420.0f}, {200.0f, 80.0f}}, 56.0f, kInk};
  uib::Box grid{uib::kCentre, {0.0f, 20.0f}, {900.0f, 680.0f}};
  int columns = 4;
  int rows = 3;
  engine::Vector2 spacing{220.0f, 220.0f};
  uib::Box prev{uib::kCentre, {-150.0f, -410.0f}, {130.0f, 110.0f}};
  uib::Box next{uib::kCentre, {150.0f, -410.0f}, {130.0f, 110.0f}};
  const char* roundPicture = "Sprites/button_round";
  uib::Text arrowText{{uib::kCentre, {}, {110.0f, 100.0f}}, 64.0f, kInk};
  // The lower panel: the preview on the left, the close button on the right.
  uib::Box lower{uib::kCentre, {0.0f, -640.0f}, {1000.0f, 320.0f}};
  uib::Box effect{uib::kCentre, {-300.0f, 0.0f}, {260.0f, 260.0f}};
  uib::Box effect2{uib::kCentre, {-300.0f, 0.0f}, {180.0f, 180.0f}};
  Color effectColor = Color::FromBytes(255, 206, 84, 200);
  Color effect2Color = Color::FromBytes(255, 240, 190, 150);
  uib::Box preview{uib::kCentre, {-300.0f, 0.0f}, {60.0f, 240.0f}};
  Color lockedPreviewColor = Color::FromBytes(30, 32, 44, 235);
  uib::Box close{uib::kCentre, {200.0f, 0.0f}, {440.0f, 150.0f}};
  const char* closePicture = "Sprites/button_wide";
  uib::Text closeText{{uib::kCentre, {}, {400.0f, 110.0f}}, 60.0f, kInk};
};
constexpr Layout kLayout;

void Click() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}

GameObject* Arrow(const char* name, Transform* parent, const uib::Box& box, const char* text) {
  GameObject* b =
      uib::PictureButton(name, parent, box, kLayout.roundPicture, Color::White(), Click);
  uib::Label("Text", &b->transform(), kLayout.arrowText, text);
  return b;
}

}  // namespace

GameObject* MakeShopWindowPanel(Transform* parent) {
  GameObject* holder = uib::Stretch("ShopWindow", parent);
  uib::AddImage(holder, "", kLayout.dimColor);
  auto* window = holder->AddComponent<ShopWindow>();
  // Over the knife shop: the back key closes this one first.
  Ref<ShopWindow> windowRef = window;
  holder->AddComponent<PanelBackKey>()->onBack = [windowRef] {
    if (windowRef) windowRef->Close();
  };
  Transform* h = &holder->transform();

  GameObject* gridPanel = uib::Rect("GridPanel", h, kLayout.gridPanel);
  uib::AddImage(gridPanel, kLayout.panelPicture);
  Transform* g = &gridPanel->transform();
  uib::Label("Hint", g, kLayout.hint, "Watch a video to win a knife")->align = TextAlign::Left;
  window->unlockKnifeCounterLbl = uib::Label("Counter", g, kLayout.counter, "1/1");
  GameObject* grid = uib::Rect("Grid", g, kLayout.grid);
  auto* pages = gridPanel->AddComponent<ShopPages>();
  pages->content = grid;
  pages->columns = kLayout.columns;
  pages->rows = kLayout.rows;
  pages->spacing = kLayout.spacing;
  pages->prevBtn = Arrow("VideoPagePrev", g, kLayout.prev, "<")->GetComponent<Button>();
  pages->nextBtn = Arrow("VideoPageNext", g, kLayout.next, ">")->GetComponent<Button>();

  GameObject* lower = uib::Rect("Lower", h, kLayout.lower);
  uib::AddImage(lower, kLayout.panelPicture);
  Transform* l = &lower->transform();
  GameObject* effect1 = uib::Rect("Effect1", l, kLayout.effect);
  uib::AddImage(effect1, "Sprites/glow", kLayout.effectColor)->raycastTarget = false;
  GameObject* effect2 = uib::Rect("Effect2", l, kLayout.effect2);
  uib::AddImage(effect2, "Sprites/spark", kLayout.effect2Color)->raycastTarget = false;
  window->knifeBackeffect1 = effect1;
  window->knifeBackeffect2 = effect2;
  window->selectedKnifeImageUnlock = uib::AddImage(uib::Rect("Preview", l, kLayout.preview), "");
  window->selectedKnifeImageLock =
      uib::AddImage(uib::Rect("PreviewLocked", l, kLayout.preview), "", kLayout.lockedPreviewColor);
  GameObject* close = uib::PictureButton("CloseVideoShop", l, kLayout.close, kLayout.closePicture,
                                         Color::White(), [] {});
  uib::Label("Text", &close->transform(), kLayout.closeText, "CLOSE");

  GameObject* topPos = uib::Rect("TopPos", h, kLayout.top);
  GameObject* top = uib::Rect("Top", h, kLayout.top);
  uib::AddImage(top, kLayout.topPicture);
  uib::Label("Text", &top->transform(), kLayout.topText, "FREE KNIVES");

  window->shopUIParent = gridPanel;
  window->shopPageContent = grid;
  window->pages = pages;
  window->shop = lower;
  window->topImg = top;
  window->topPos = topPos;
  window->closeBtn = close->GetComponent<Button>();
  window->shopKnifeTemplate = MakeShopCellTemplate(true);
  window->shopKnifeList = ShopKnifeList();
  const GameClips& clips = GameClips::Get();
  window->onUnlocksfx = clips.unlock;
  window->RandomUnlockSfx = clips.tick;
  // Back in the knife shop, the knives won here show unlocked there too.
  window->onClosed = [] {
    if (KnifeShop::intance) KnifeShop::intance->RefreshCells();
  };
  holder->SetActive(false);
  return holder;
}

}  // namespace scenes
