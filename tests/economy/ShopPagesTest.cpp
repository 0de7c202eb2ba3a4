// The pages of the knife shop's grid on the real home scene, one row a page so that every knife
// count of the content gives several pages: the page buttons, the mouse wheel over the grid and a
// drag across it turn the page, and the shop shows the page of the selected knife.
#include <gtest/gtest.h>

#include <string>

#include "economy/KnifeShop.h"
#include "economy/ShopPages.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "records/GameManager.h"
#include "scenes/GameScene.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

class ShopPagesTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(scenes::kHomeScene);
    ASSERT_TRUE(Tap("Shop"));
    eng.Tick();  // the pages start with the panel
    pages().rows = 1;
    pages().ShowPage(0);
    ASSERT_GE(pages().pageCount(), 3) << "one row of four a page";
  }
  ShopPages& pages() { return *KnifeShop::intance->pages; }
  GameObject* cellObject(int i) {
    return KnifeShop::intance->shopItems[static_cast<size_t>(i)]->gameObject();
  }
  // Which cells show: exactly those of the page.
  void ExpectPage(int page) {
    EXPECT_EQ(pages().page(), page);
    int n = static_cast<int>(KnifeShop::intance->shopItems.size());
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(cellObject(i)->activeSelf(), i / 4 == page) << "cell " << i;
  }
  // A point of the grid on the screen, `dx` canvas units right of its centre.
  Vector2 GridPoint(float dx = 0.0f) {
    GameObject* grid = pages().content.Get();
    auto corners = grid->GetComponent<UIRect>()->WorldCorners();
    Canvas* canvas = Canvas::RootOf(grid);
    Vector2 centre = canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f);
    return centre + Vector2{dx * canvas->scaleFactor(), 0.0f};
  }
};

TEST_F(ShopPagesTest, ThePageButtonsTurnThePageAndGreyAtTheEnds) {
  ExpectPage(0);
  EXPECT_FALSE(pages().prevBtn->interactable);
  ASSERT_TRUE(Tap("PageNext"));
  ExpectPage(1);
  EXPECT_TRUE(pages().prevBtn->interactable);
  ASSERT_TRUE(Tap("PagePrev"));
  ExpectPage(0);
  for (int i = 0; i < pages().pageCount(); ++i)
    pages().NextPage();
  EXPECT_EQ(pages().page(), pages().pageCount() - 1) << "no page past the last";
  EXPECT_FALSE(pages().nextBtn->interactable);
}

TEST_F(ShopPagesTest, TheWheelOverTheGridTurnsThePage) {
  Input::ReportScroll(-1.0f, GridPoint());
  eng.Tick();
  ExpectPage(1);
  Input::ReportScroll(1.0f, GridPoint());
  eng.Tick();
  ExpectPage(0);
  // Beside the grid the wheel does nothing.
  Input::ReportScroll(-1.0f, GridPoint(1000.0f));
  eng.Tick();
  ExpectPage(0);
}

TEST_F(ShopPagesTest, ADragAcrossTheGridTurnsThePageAndATapDoesNot) {
  auto drag = [&](float from, float to) {
    Input::ReportPointerDown(GridPoint(from));
    eng.Tick();
    Input::ReportPointerUp(GridPoint(to));
    eng.Tick();
  };
  drag(200.0f, -200.0f);
  ExpectPage(1);
  drag(-200.0f, 200.0f);
  ExpectPage(0);
  drag(10.0f, -10.0f);
  ExpectPage(0);
}

TEST_F(ShopPagesTest, TheShopOpensOnThePageOfTheStoredKnife) {
  int last = static_cast<int>(KnifeShop::intance->shopItems.size()) - 1;
  Prefs::SetInt("KnifeUnlock_" + std::to_string(last), 1);
  KnifeShop::intance->RefreshCells();
  KnifeShop::intance->shopItems[static_cast<size_t>(last)]->OnClick();
  ASSERT_EQ(GameManager::SelectedKnifeIndex(), last);
  ASSERT_TRUE(Tap("CloseShop"));
  pages().ShowPage(0);
  ASSERT_TRUE(Tap("Shop"));
  ExpectPage(last / 4);
}

}  // namespace
