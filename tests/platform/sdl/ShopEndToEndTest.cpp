// The shops and the game scene's buttons in a hidden window, played by a script through the
// app's own input path: home, shop, an unlocked knife chosen, play, and the knife in hand is the
// chosen one on the screen; during the run the shop and the settings open over the game, and a
// share writes the screenshot into the data folder.
#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/DataFolder.h"
#include "economy/KnifeShop.h"
#include "economy/ShopPages.h"
#include "economy/ShopWindow.h"
#include "engine/ports/ScreenCapture.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "platform/sdl/GameWindowFixture.h"
#include "platform/sdl/SdlCapture.h"
#include "records/GameManager.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"

using namespace engine;
using namespace sdltest;
using platform::sdl::SdlApp;

namespace {

// A picture the script wrote, as RGBA pixels.
struct Shot {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{nullptr, SDL_FreeSurface};
  explicit Shot(const std::filesystem::path& path) {
    SDL_Surface* png = IMG_Load(path.string().c_str());
    if (!png) return;
    surface.reset(SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(png);
  }
  explicit operator bool() const { return surface != nullptr; }
  SDL_Color At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

bool Cream(SDL_Color c) {
  return c.r > 215 && c.g > 200 && c.b > 170;
}
// The gold of the "Royal Gold" blade; the default knife's steel and brown handle are not.
bool Gold(SDL_Color c) {
  return c.r - c.b > 90 && c.g > 130;
}

class ShopEndToEndTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    data = assets / "data";
    std::filesystem::create_directories(data);
    ads::DataFolder::Set(data.string());
  }
  void TearDown() override {
    ScreenCapture::Install(nullptr);
    ads::DataFolder::Set("");
    GameWindowFixture::TearDown();
  }

  // Plays `lines` at 540 x 960 from the home screen; the app's exit status.
  int Play(const std::string& lines) {
    std::filesystem::path script = assets / "play.txt";
    std::ofstream(script) << lines;
    SdlApp::Options o;
    o.scriptPath = script.string();
    OpenApp(540, 960, o);
    ScreenCapture::Install(std::make_unique<platform::sdl::SdlCapture>(*app));
    scenes::RegisterScenes(eng);
    eng.LoadSceneImmediate(scenes::kHomeScene);
    return app->Run(eng);
  }
  std::string ShotLine(int frame, const std::string& name) {
    return "at " + std::to_string(frame) + " shot " + (assets / name).string() + "\n";
  }
  // Gold pixels where the knife in hand waits: the middle of the screen, 750..848 from the top.
  static int GoldInHand(const Shot& shot) {
    int n = 0;
    for (int y = 750; y < 848; ++y)
      for (int x = 255; x < 286; ++x)
        if (Gold(shot.At(x, y))) ++n;
    return n;
  }

  std::filesystem::path data;
};

TEST_F(ShopEndToEndTest, TheKnifeChosenInTheShopIsTheOneInHand) {
  ASSERT_EQ(Content().shopKnives[4].sprite, "Sprites/knife_05") << "fixture: the gold knife";
  Prefs::SetInt("KnifeUnlock_5", 1);
  int rc = Play(
      "at 10 tap @Shop\n"
      "at 20 tap @KnifeShop/5\n"
      "at 30 tap @KnifeShop/5   # the second tap confirms and closes\n"
      "at 40 tap @Play\n" +
      ShotLine(200, "game.png") + "at 210 tap @HUD/Shop\n" + ShotLine(220, "shop.png") +
      "at 230 tap @CloseShop\n"
      "at 240 tap @HUD/Settings\n" +
      ShotLine(250, "settings.png") +
      "at 260 tap @SettingUI/Close\n"
      "at 270 tap @Share\n"
      "at 275 tap @ShareFB\n"
      "at 290 quit\n");
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 5);
  ASSERT_TRUE(GamePlayManager::instance && GamePlayManager::instance->CurrentKnife());
  EXPECT_FALSE(GamePlayManager::instance->CurrentKnife()->isFire)
      << "the taps on the panels threw nothing";

  Shot game(assets / "game.png"), shop(assets / "shop.png"), settings(assets / "settings.png");
  ASSERT_TRUE(game && shop && settings) << IMG_GetError();
  EXPECT_GT(GoldInHand(game), 100) << "the gold knife is in hand";
  // The shop's box over the game on the left, the settings' box over the log in the middle.
  EXPECT_FALSE(Cream(game.At(60, 300)));
  EXPECT_TRUE(Cream(shop.At(60, 300)));
  EXPECT_FALSE(Cream(game.At(150, 480)));
  EXPECT_TRUE(Cream(settings.At(150, 480)));
  // Both share buttons wrote the screenshot, one after the other, into the data folder.
  Shot saved(data / "screenshot.png");
  ASSERT_TRUE(saved) << IMG_GetError();
  EXPECT_EQ(saved.surface->w, 540);
}

TEST_F(ShopEndToEndTest, WithNoChoiceTheDefaultKnifeIsInHand) {
  ASSERT_EQ(Play("at 10 tap @Play\n" + ShotLine(170, "game.png") + "at 180 quit\n"), 0);
  Shot game(assets / "game.png");
  ASSERT_TRUE(game) << IMG_GetError();
  EXPECT_LT(GoldInHand(game), 10);
}

}  // namespace

namespace {

// The mouse wheel over the shop's grid turns its page (one row a page, so there are several).
TEST_F(ShopEndToEndTest, TheMouseWheelTurnsTheShopsPage) {
  OpenApp(540, 960);
  scenes::RegisterScenes(eng);
  eng.LoadSceneImmediate(scenes::kHomeScene);
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(app->RunFrame());
  KnifeShop::intance->showShop();
  ASSERT_TRUE(app->RunFrame());
  ShopPages& pages = *KnifeShop::intance->pages;
  pages.rows = 1;
  pages.ShowPage(0);
  ASSERT_TRUE(app->RunFrame());
  GameObject* grid = pages.content.Get();
  auto corners = grid->GetComponent<UIRect>()->WorldCorners();
  Vector2 centre = Canvas::RootOf(grid)->WorldToScreen((corners[0] + corners[2]) * 0.5f);
  SDL_Point at = app->gameWindow().ScreenToWindow(centre);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = at.x;
  e.wheel.mouseY = at.y;
  SDL_PushEvent(&e);
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(app->RunFrame());
  EXPECT_EQ(pages.page(), 1);
}

// The video shop over the knife shop hides all of it: beside its title, where the knife shop's
// close button stood out, and between its two panels, where the FREE KNIFE button did, only its
// backdrop shows.
TEST_F(ShopEndToEndTest, NothingOfTheKnifeShopShowsThroughTheVideoShop) {
  OpenApp(540, 960);
  scenes::RegisterScenes(eng);
  eng.LoadSceneImmediate(scenes::kHomeScene);
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(app->RunFrame());
  KnifeShop::intance->showShop();
  for (int i = 0; i < 30; ++i)
    ASSERT_TRUE(app->RunFrame());
  GameObject::Find("FreeKnife")->GetComponent<Button>()->Click();
  for (int i = 0; i < 90; ++i)
    ASSERT_TRUE(app->RunFrame());
  // Window pixels (from the top-left) of a world point of the UI.
  auto pixel = [&](GameObject* go, Vector2 world) {
    SDL_Point at = app->gameWindow().ScreenToWindow(Canvas::RootOf(go)->WorldToScreen(world));
    return std::array<int, 2>{at.x, at.y};
  };
  ShopWindow* shop = ShopWindow::intance.Get();
  ASSERT_TRUE(shop && shop->topImg && shop->shopUIParent && shop->shop);
  GameObject* title = shop->topImg.Get();
  auto top = title->GetComponent<UIRect>()->WorldCorners();  // bl, tl, tr, br
  auto grid = shop->shopUIParent->GetComponent<UIRect>()->WorldCorners();
  auto lower = shop->shop->GetComponent<UIRect>()->WorldCorners();
  std::array<int, 2> besideTitle = pixel(title, {top[2].x, (top[1].y + top[0].y) * 0.5f});
  besideTitle[0] += 8;
  std::array<int, 2> gap =
      pixel(title, {(grid[0].x + grid[3].x) * 0.5f, (grid[0].y + lower[1].y) * 0.5f});
  platform::sdl::Pixels px = app->ReadPixels();
  SDL_Color backdrop = px.At(4, px.height / 2);
  for (const auto& at : {besideTitle, gap}) {
    SCOPED_TRACE(std::to_string(at[0]) + "," + std::to_string(at[1]));
    SDL_Color c = px.At(at[0], at[1]);
    int off = std::abs(c.r - backdrop.r) + std::abs(c.g - backdrop.g) + std::abs(c.b - backdrop.b);
    EXPECT_LT(off, 12) << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b)
                       << ") against the backdrop (" << int(backdrop.r) << ", " << int(backdrop.g)
                       << ", " << int(backdrop.b) << ")";
  }
}

}  // namespace
