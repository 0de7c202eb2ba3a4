// Fullscreen and back: the game's picture follows the window each way, whether F11 or the
// command line asked for it.
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ports/Platform.h"
#include "platform/sdl/SdlFixture.h"
#include "platform/sdl/SdlWindow.h"

using namespace engine;
using namespace sdltest;
using platform::sdl::SdlApp;

namespace {

// Drives fullscreen switching by pushing key events into SDL's queue, running a frame so the app
// handles them, and then checking the window from outside. The checks compare its size, the game
// rectangle, the engine's screen size and pixels read back from the drawn picture. A test must
// open the app and make the green screen before checking a picture, since the pixel checks look
// for that green.
class SdlWindowTest : public SdlFixture {
 protected:
  // F11, or Alt+Enter when `altEnter`.
  static void PressFullscreenKey(bool altEnter = false) {
    // Press and release are queued together, so the next frame has a whole keystroke to handle and
    // the key isn't left held for a later press.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = altEnter ? SDLK_RETURN : SDLK_F11;
      e.key.keysym.mod = altEnter ? KMOD_LALT : KMOD_NONE;
      SDL_PushEvent(&e);
    }
  }
  static void PressF11() { PressFullscreenKey(); }
  // A game screen covered by one green image over the camera's blue.
  void MakeScreen() {
    MakeCamera(8.0f);
    MakeImage("cover", MakeCanvas("HUD", 0), {}, {}, kGreen, /*stretch=*/true);
  }
  SDL_Rect Display() {
    SDL_Rect b{};
    EXPECT_EQ(SDL_GetDisplayBounds(0, &b), 0) << SDL_GetError();
    return b;
  }
  SDL_Point WindowSize() {
    SDL_Point s{};
    SDL_GetWindowSize(app->window(), &s.x, &s.y);
    return s;
  }
  // The picture fills the game's rectangle of a window this size, and the rest is bars.
  void ExpectPictureFor(int w, int h) {
    SDL_Point size = WindowSize();
    EXPECT_EQ(size.x, w);
    EXPECT_EQ(size.y, h);
    const SDL_Rect game = platform::sdl::GameRect(w, h);
    const SDL_Rect now = app->gameRect();
    // The app's stored rectangle is compared with one worked out afresh from the size, so a
    // rectangle left over from before the switch fails here.
    EXPECT_TRUE(SDL_RectEquals(&game, &now))
        << "game rect " << now.x << "," << now.y << " " << now.w << "x" << now.h;
    EXPECT_EQ(Screen::width(), game.w);
    EXPECT_EQ(Screen::height(), game.h);
    // Draws at the current size before the pixels are read. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_TRUE(app->RunFrame());
    platform::sdl::Pixels px = app->ReadPixels();
    ASSERT_EQ(px.width, w);
    ASSERT_EQ(px.height, h);
    // Two opposite corners, just inside the edges, and the centre: a 540 x 960 rectangle at x = 0
    // gives (1, 1), (538, 958) and (270, 480).
    for (SDL_Point p : {SDL_Point{game.x + 1, 1}, SDL_Point{game.x + game.w - 2, game.h - 2},
                        SDL_Point{game.x + game.w / 2, game.h / 2}})
      EXPECT_TRUE(Near(px.At(p.x, p.y), kGreen)) << "game pixel " << p.x << "," << p.y;
    // With x at 0 there is no left bar to sample.
    if (game.x > 0) {
      EXPECT_FALSE(Near(px.At(game.x / 2, h / 2), kGreen)) << "a bar";
    }
  }
};

TEST_F(SdlWindowTest, F11GoesFullscreenAndASecondF11BringsTheWindowBack) {
  OpenApp(540, 960);
  MakeScreen();
  ExpectPictureFor(540, 960);
  const SDL_Rect display = Display();

  PressF11();
  ASSERT_TRUE(app->RunFrame());
  EXPECT_TRUE(app->gameWindow().isFullscreen());
  ExpectPictureFor(display.w, display.h);

  PressF11();
  ASSERT_TRUE(app->RunFrame());
  EXPECT_FALSE(app->gameWindow().isFullscreen());
  ExpectPictureFor(540, 960);

  // And once more: nothing was left behind by the first time.
  PressF11();
  ASSERT_TRUE(app->RunFrame());
  ExpectPictureFor(display.w, display.h);
  PressF11();
  ASSERT_TRUE(app->RunFrame());
  ExpectPictureFor(540, 960);
}

TEST_F(SdlWindowTest, AWindowOpenedFullscreenComesBackAtTheAskedSize) {
  SdlApp::Options o;
  o.window.fullscreen = true;
  // The window opens at the display's size, so 400 x 800 must be remembered until F11 leaves
  // fullscreen.
  OpenApp(400, 800, o);
  MakeScreen();
  EXPECT_TRUE(app->gameWindow().isFullscreen());
  const SDL_Rect display = Display();
  ExpectPictureFor(display.w, display.h);

  PressF11();
  ASSERT_TRUE(app->RunFrame());
  ExpectPictureFor(400, 800);
}

TEST_F(SdlWindowTest, AltEnterTogglesFullscreenAndIsNoEnterForTheGame) {
  OpenApp(540, 960);
  MakeScreen();
  const SDL_Rect display = Display();
  int enters = 0;
  eng.AddFrameHook(FramePhase::Physics, [&] {
    // Each bool adds 0 or 1, so a leaked press or release alone is enough to make the count
    // nonzero.
    enters += Input::GetKeyDown(KeyCode::Return) + Input::GetKeyUp(KeyCode::Return);
  });
  PressFullscreenKey(/*altEnter=*/true);
  ASSERT_TRUE(app->RunFrame());
  EXPECT_TRUE(app->gameWindow().isFullscreen());
  ExpectPictureFor(display.w, display.h);
  // Two frames have run since the keystroke, one here and one inside the picture check, so an
  // Enter arriving a frame late is counted too.
  EXPECT_EQ(enters, 0);

  PressFullscreenKey(/*altEnter=*/true);
  ASSERT_TRUE(app->RunFrame());
  EXPECT_FALSE(app->gameWindow().isFullscreen());
  ExpectPictureFor(540, 960);
}

}  // namespace
