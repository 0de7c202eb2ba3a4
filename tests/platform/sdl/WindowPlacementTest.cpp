// The window as a desktop expects it: the game's icon, the class its menu entry names, and the
// size, place and fullscreen one run leaves coming back in the next with the same save folder.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "platform/sdl/SdlFixture.h"
#include "platform/sdl/WindowIcon.h"
#include "platform/sdl/WindowPlacement.h"

using namespace sdltest;
using platform::sdl::SdlApp;

namespace {

class WindowPlacementTest : public SdlFixture {
 protected:
  SDL_Rect Place() {
    SDL_Rect r{};
    SDL_GetWindowPosition(app->window(), &r.x, &r.y);
    SDL_GetWindowSize(app->window(), &r.w, &r.h);
    return r;
  }
  // The next run's window, opened the way the game opens it: the stored placement first.
  void OpenNextRun(bool sizeGiven = false, int w = 540, int h = 960) {
    app.reset();
    SdlApp::Options o;
    o.window.width = w;
    o.window.height = h;
    platform::sdl::RestorePlacement(o.window, sizeGiven);
    OpenApp(o.window.width, o.window.height, o);
  }
};

TEST_F(WindowPlacementTest, TheWindowHasTheGamesIcon) {
  OpenApp(540, 960);
  EXPECT_TRUE(app->gameWindow().hasIcon());
  platform::sdl::SurfacePtr icon = platform::sdl::MakeWindowIcon(64);
  ASSERT_TRUE(icon) << SDL_GetError();
  ASSERT_EQ(icon->w, 64);
  ASSERT_EQ(icon->format->format, SDL_PIXELFORMAT_ARGB8888);
  auto at = [&](int x, int y) {
    Uint8 r, g, b, a;
    const auto* row = static_cast<const Uint8*>(icon->pixels) + y * icon->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], icon->format, &r, &g, &b, &a);
    return SDL_Color{r, g, b, a};
  };
  // The rounded square's corner is clear, its top edge is the dark board (#2b2540) and the log's
  // light wood (#e0ab66) is to the lower right of the middle.
  EXPECT_EQ(at(0, 0).a, 0);
  EXPECT_TRUE(Near(at(32, 4), engine::Color::FromBytes(0x2b, 0x25, 0x40)));
  EXPECT_TRUE(Near(at(46, 46), engine::Color::FromBytes(0xe0, 0xab, 0x66), 6));
}

TEST_F(WindowPlacementTest, TheDesktopEntryNamesTheWindowsClass) {
  std::ifstream in(std::string(TS_PACKAGING_DIR) + "/" + platform::sdl::kDesktopId + ".desktop");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(std::string("\nStartupWMClass=") + platform::sdl::kWindowClass + "\n"),
            std::string::npos);
}

TEST_F(WindowPlacementTest, ASizeAndPlaceChosenInOneRunComeBackInTheNext) {
  OpenApp(540, 960);
  // The player drags the window and its corner.
  SDL_SetWindowPosition(app->window(), 60, 40);
  SDL_SetWindowSize(app->window(), 420, 700);
  platform::sdl::RememberPlacement(app->gameWindow());

  OpenNextRun();
  SDL_Rect got = Place();
  EXPECT_EQ(got.x, 60);
  EXPECT_EQ(got.y, 40);
  EXPECT_EQ(got.w, 420);
  EXPECT_EQ(got.h, 700);
  EXPECT_FALSE(app->gameWindow().isFullscreen());

  // A size on the command line wins over the stored one; the place still comes back.
  OpenNextRun(/*sizeGiven=*/true, 300, 600);
  got = Place();
  EXPECT_EQ(got.x, 60);
  EXPECT_EQ(got.w, 300);
  EXPECT_EQ(got.h, 600);
}

TEST_F(WindowPlacementTest, FullscreenComesBackAndLeavesToTheWindowBeforeIt) {
  OpenApp(540, 960);
  SDL_SetWindowPosition(app->window(), 30, 20);
  SDL_SetWindowSize(app->window(), 450, 800);
  app->ToggleFullscreen();
  ASSERT_TRUE(app->gameWindow().isFullscreen());
  platform::sdl::RememberPlacement(app->gameWindow());

  OpenNextRun();
  EXPECT_TRUE(app->gameWindow().isFullscreen());
  app->ToggleFullscreen();
  SDL_Rect got = Place();
  EXPECT_EQ(got.w, 450);
  EXPECT_EQ(got.h, 800);
  EXPECT_EQ(engine::Prefs::GetInt("WindowFullscreen", -1), 1);
}

TEST_F(WindowPlacementTest, APlaceNoDisplayShowsAnyMoreOpensCentred) {
  // Left on a second monitor that is gone now.
  platform::sdl::SaveWindowPlacement({{5000, 300, 400, 700}, false});
  OpenNextRun();
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  SDL_Rect got = Place();
  EXPECT_EQ(got.x, display.x + (display.w - 400) / 2);
  EXPECT_EQ(got.w, 400);
}

TEST(WindowPlace, IsShownWhenItsTitleBarIsOnADisplay) {
  const std::vector<SDL_Rect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    SDL_Rect place;
    bool shown;
  } cases[] = {
      {{100, 100, 540, 960}, true},    {{2000, 50, 540, 960}, true},  // on the second display
      {{-200, 10, 540, 960}, true},     // partly off the left edge, its middle still on
      {{-600, 10, 540, 960}, false},    // all of it off the left edge
      {{100, 1070, 540, 960}, false},   // its title bar below the bottom edge
      {{100, -30, 540, 960}, false},    // its title bar above the top
      {{3300, 100, 540, 960}, false},   // past the second display
      {{1900, 1030, 540, 960}, false},  // under the first, beside nothing of the second
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::sdl::PlaceIsShown(c.place, two), c.shown) << c.place.x << "," << c.place.y;
  EXPECT_FALSE(platform::sdl::PlaceIsShown({100, 100, 540, 960}, {}));
}

TEST(WindowPlace, AnIncompleteOrEmptyStoreGivesNone) {
  engine::Prefs::Install(nullptr);
  EXPECT_FALSE(platform::sdl::LoadWindowPlacement());
  engine::Prefs::SetInt("WindowX", 1);
  engine::Prefs::SetInt("WindowY", 1);
  engine::Prefs::SetInt("WindowWidth", 0);
  engine::Prefs::SetInt("WindowHeight", 500);
  EXPECT_FALSE(platform::sdl::LoadWindowPlacement());
  engine::Prefs::SetInt("WindowWidth", 300);
  ASSERT_TRUE(platform::sdl::LoadWindowPlacement());
  EXPECT_FALSE(platform::sdl::LoadWindowPlacement()->fullscreen);
}

}  // namespace
