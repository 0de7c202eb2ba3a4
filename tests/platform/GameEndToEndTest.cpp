// The whole game in a hidden window: the home screen, a tap on Play, the game screen with its
// log and stage label, one throw through the app's own input path, and a screenshot.
#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/UICanvas.h"
#include "engine/UIRect.h"
#include "gameplay/Circle.h"
#include "gameplay/GameManager.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "platform/SdlFixture.h"
#include "scenes/GameScene.h"

using namespace engine;
using namespace sdltest;
using platform::sdl::SdlApp;

namespace {

int Distance(SDL_Color a, SDL_Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class GameEndToEndTest : public SdlFixture {
 protected:
  void SetUp() override {
    SdlFixture::SetUp();
    Resources::SetRoot(oldRoot);  // the game's own pictures, not the fixture's flat ones
    Prefs::Install(nullptr);      // a first launch
    AudioBackend::Install(nullptr);
    RecordingAudioBackend::Install();
    Random::Seed(7);
  }
  void TearDown() override {
    SdlFixture::TearDown();
    AudioBackend::Install(nullptr);
  }

  void StartGame(int w, int h) {
    SdlApp::Options o;
    o.onPlayAreaTap = [] {
      if (GamePlayManager::instance) GamePlayManager::instance->KnifeShootBtnClick();
    };
    OpenApp(w, h, o);
    scenes::RegisterScenes(eng);
    eng.LoadSceneImmediate(scenes::kHomeScene);
    Frames(10);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(app->RunFrame());
  }
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      if (!app->RunFrame()) return false;
    }
    return done();
  }

  // Window points from the top-left; the window is as big as the screen here.
  static void Tap(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
  }

  // The screen rectangle (from the top-left) of a UI element: x0, y0, x1, y1.
  std::array<int, 4> ScreenRect(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_TRUE(go) << name;
    if (!go) return {0, 0, 0, 0};
    auto* rect = go->GetComponent<UIRect>();
    Canvas* canvas = Canvas::RootOf(go);
    EXPECT_TRUE(rect && canvas) << name;
    if (!rect || !canvas) return {0, 0, 0, 0};
    auto corners = rect->WorldCorners();
    Vector2 bl = canvas->WorldToScreen(corners[0]);
    Vector2 tr = canvas->WorldToScreen(corners[2]);
    int height = app->ReadPixels().height;
    return {static_cast<int>(bl.x), height - static_cast<int>(tr.y), static_cast<int>(tr.x),
            height - static_cast<int>(bl.y)};
  }

  // The log's centre pixel against the plain background near the top-left corner.
  void ExpectWoodenLog() {
    Circle* log = GamePlayManager::instance ? GamePlayManager::instance->CurrentCircle() : nullptr;
    ASSERT_TRUE(log) << "no log on the game screen";
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    Vector2 at = cam->WorldToScreenPoint(log->transform().position());
    platform::sdl::Pixels px = app->ReadPixels();
    int x = static_cast<int>(at.x), y = px.height - 1 - static_cast<int>(at.y);
    SDL_Color wood = px.At(x, y);
    SDL_Color bg = px.At(8, px.height / 2);
    EXPECT_GT(Distance(wood, bg), 80)
        << "log at (" << x << ", " << y << ") is (" << int(wood.r) << ", " << int(wood.g) << ", "
        << int(wood.b) << "), background (" << int(bg.r) << ", " << int(bg.g) << ", " << int(bg.b)
        << ")";
    EXPECT_GT(wood.r, wood.b) << "wood is warm: more red than blue";
  }
};

TEST_F(GameEndToEndTest, PlayFromHomeThrowOneKnifeAndCapture) {
  StartGame(540, 960);
  ASSERT_EQ(eng.ActiveScene().name(), scenes::kHomeScene);

  // The Play button: the bottom-centre round button, 260 points above the bottom at this size.
  auto play = ScreenRect("Play");
  int px = (play[0] + play[2]) / 2, py = (play[1] + play[3]) / 2;
  EXPECT_NEAR(px, 270, 2);
  EXPECT_NEAR(py, 700, 2);
  platform::sdl::Pixels home = app->ReadPixels();
  SDL_Color button = home.At(px, py);
  SDL_Color homeBg = home.At(8, 480);
  EXPECT_GT(Distance(button, homeBg), 60) << "the Play button is drawn over the background";

  Tap(px, py);
  ASSERT_TRUE(RunUntil([&] { return eng.ActiveScene().name() == scenes::kGameScene; }, 120))
      << "a tap on Play leads to the game screen";
  ASSERT_TRUE(RunUntil(
      [] {
        auto& gm = GamePlayManager::instance;
        return gm && gm->CurrentCircle() && gm->CurrentKnife() && !gm->CurrentKnife()->isFire;
      },
      180))
      << "no knife in hand";
  Frames(30);  // let the screen fade in
  ExpectWoodenLog();

  // The stage label has light text pixels.
  auto stage = ScreenRect("StageLabel");
  platform::sdl::Pixels game = app->ReadPixels();
  SDL_Color gameBg = game.At(8, game.height / 2);
  int light = 0;
  for (int y = stage[1]; y < stage[3]; ++y)
    for (int x = stage[0]; x < stage[2]; ++x) {
      SDL_Color c = game.At(x, y);
      if (c.r > gameBg.r + 80 && c.g > gameBg.g + 80 && c.b > gameBg.b + 80) ++light;
    }
  EXPECT_GT(light, 50) << "stage label rectangle " << stage[0] << "," << stage[1] << " - "
                       << stage[2] << "," << stage[3];

  // A tap on the empty play area between the log and the knife (the bottom strip is an ad
  // banner) throws; about a second later the knife sits in the log.
  EXPECT_EQ(GameManager::score(), 0);
  Tap(400, 650);
  Frames(60);
  ASSERT_TRUE(GamePlayManager::instance && GamePlayManager::instance->CurrentCircle());
  EXPECT_EQ(GamePlayManager::instance->CurrentCircle()->hitedKnife.size(), 1u);
  EXPECT_EQ(GameManager::score(), 1);

  std::filesystem::path shot = assets / "game.png";
  ASSERT_TRUE(app->CapturePng(shot.string()));
  ASSERT_TRUE(std::filesystem::exists(shot));
  platform::sdl::SurfacePtr png(IMG_Load(shot.string().c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 540);
  EXPECT_EQ(png->h, 960);
}

TEST_F(GameEndToEndTest, TheLogIsDrawnInAWiderWindow) {
  StartGame(800, 1000);
  auto play = ScreenRect("Play");
  Tap((play[0] + play[2]) / 2, (play[1] + play[3]) / 2);
  ASSERT_TRUE(RunUntil([&] { return eng.ActiveScene().name() == scenes::kGameScene; }, 120));
  ASSERT_TRUE(RunUntil(
      [] { return GamePlayManager::instance && GamePlayManager::instance->CurrentCircle(); }, 180));
  Frames(30);
  ExpectWoodenLog();
}

}  // namespace
