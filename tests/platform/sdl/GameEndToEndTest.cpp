// The whole game in a hidden window: the home screen, a tap on Play, the game screen with its
// log and stage label, throws through the app's own input path, the run's end and a restart,
// screenshots, and a script that plays it all by the objects' names.
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/AdsShowView.h"
#include "economy/RotaryTableDataHandler.h"
#include "economy/RotaryTableWindow.h"
#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PressGate.h"
#include "engine/ui/UI.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIRect.h"
#include "gameplay/Circle.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/sdl/GameWindowFixture.h"
#include "platform/sdl/ScriptTarget.h"
#include "records/GameManager.h"
#include "scenes/GameScene.h"
#include "shell/Dialog.h"
#include "support/LogAim.h"
#include "wallet/BTC_Manager.h"

using namespace engine;
using namespace sdltest;
using platform::sdl::SdlApp;

namespace {

int Distance(SDL_Color a, SDL_Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class GameEndToEndTest : public GameWindowFixture {
 protected:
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
    return ScreenRect(go, name);
  }
  std::array<int, 4> ScreenRect(GameObject* go, const std::string& name) {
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

  // Taps the centre of the one object a script names `@path`, found as a script finds it.
  void TapCentre(const std::string& path) {
    platform::sdl::TapTarget target =
        platform::sdl::FindTapTarget(platform::sdl::SplitTargetPath(path));
    ASSERT_TRUE(target.found) << target.error;
    SDL_Point at = app->gameWindow().ScreenToWindow(target.pixels);
    Tap(at.x, at.y);
  }

  static Circle* Log() {
    return GamePlayManager::instance ? GamePlayManager::instance->CurrentCircle() : nullptr;
  }
  static bool KnifeReady() {
    auto& gm = GamePlayManager::instance;
    Knife* k = gm ? gm->CurrentKnife() : nullptr;
    return Log() && k && !k->isFire && std::abs(k->transform().localPosition().y) < 1e-4f;
  }

  // Once the current log has grown to full size, stops its turning (only the first time for
  // each log) and turns it to `degrees`.
  void HoldLog(float degrees) {
    Circle* c = Log();
    ASSERT_TRUE(c);
    if (_held.Get() != c) {
      ASSERT_TRUE(RunUntil(testsupport::LogGrown(*c), 120)) << "the log did not grow";
      KillTweensOf(c->gameObject());
      _held = c;
    }
    c->transform().SetLocalRotation(degrees);
  }
  static std::vector<float> RimAngles(bool knivesOnly) {
    return testsupport::RimAngles(*Log(), knivesOnly);
  }
  static float ClearTurn() { return testsupport::ClearTurn(*Log()); }

  // Taps the play area once the knife is in hand and runs until the log has one more knife (or
  // breaks, or the run ends).
  void ThrowAt(float turn) {
    ASSERT_TRUE(RunUntil(KnifeReady, 180)) << "no knife in hand";
    HoldLog(turn);
    Ref<Circle> log = Log();
    size_t before = log->hitedKnife.size();
    Tap(400, 650);
    ASSERT_TRUE(RunUntil(
        [&] { return !log || Log() != log.Get() || log->hitedKnife.size() > before; }, 120))
        << "the knife did not reach the log";
  }

  // Throws at a thrown knife held at the bottom of the log and waits for the continue offer,
  // slid into place.
  void StrikeAndAwaitOffer() {
    ASSERT_TRUE(RunUntil(KnifeReady, 180)) << "no knife in hand";
    if (RimAngles(true).empty()) {
      ASSERT_NO_FATAL_FAILURE(ThrowAt(ClearTurn()));
    }
    ASSERT_TRUE(RunUntil(KnifeReady, 180)) << "no knife in hand";
    std::vector<float> knives = RimAngles(true);
    ASSERT_FALSE(knives.empty());
    HoldLog(270.0f - knives.front());
    Tap(400, 650);
    ASSERT_TRUE(RunUntil([] { return GameManager::isGameOver; }, 120)) << "the throw met nothing";
    GameObject* offer = GamePlayManager::instance->sceneRefs().adsShowView.Get();
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->name(), "ContinueOffer");
    ASSERT_TRUE(RunUntil([&] { return offer->activeSelf(); }, 90))
        << "no continue offer; a video ready: " << GamePlayManager::instance->IsAdAvailable();
    GameObject* window = offer->transform().Children().front()->gameObject();
    ASSERT_TRUE(
        RunUntil([&] { return std::abs(window->transform().localPosition().y) < 1e-3f; }, 60))
        << "the offer window did not slide in";
    Frames(2);
    // Left of the countdown ring, halfway down: the light panel over the dimmed game.
    auto r = ScreenRect(window, "Window");
    SDL_Color c = app->ReadPixels().At(r[0] + (r[2] - r[0]) / 8, (r[1] + r[3]) / 2);
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 190);
    EXPECT_GT(c.b, 160);
    EXPECT_GT(c.r, c.b) << "the panel is a warm light colour: (" << int(c.r) << ", " << int(c.g)
                        << ", " << int(c.b) << ")";
  }

  // Declines the offer on screen; the game-over view comes up.
  // Both views take a tap only once they have been seen (PressGate).
  void Decline() {
    GameObject* offer = GamePlayManager::instance->sceneRefs().adsShowView.Get();
    ASSERT_TRUE(RunUntil([&] { return offer->GetComponent<PressGate>()->IsOpen(); }, 60));
    TapCentre("NoThanks");
    GameObject* over = GamePlayManager::instance->sceneRefs().gameOverView.Get();
    ASSERT_TRUE(over);
    ASSERT_EQ(over->name(), "GameOverView");
    ASSERT_TRUE(RunUntil([&] { return over->activeSelf(); }, 30)) << "no game-over view";
    ASSERT_TRUE(RunUntil([&] { return over->GetComponent<PressGate>()->IsOpen(); }, 60));
    EXPECT_FALSE(GamePlayManager::instance->sceneRefs().adsShowView->activeSelf());
    Frames(5);
  }

  // Opens a 540x960 window that will play the script of `lines`, written to the test's folder as
  // `file`, with the game's scenes registered; the caller stores what it needs, loads the home
  // screen and runs.
  void OpenScripted(const std::string& file, std::initializer_list<std::string> lines) {
    std::filesystem::path path = assets / file;
    std::ofstream out(path);
    for (const std::string& line : lines)
      out << line << "\n";
    out.close();
    SdlApp::Options o;
    o.scriptPath = path.string();
    OpenApp(540, 960, o);
    scenes::RegisterScenes(eng);
  }

  int LightPixels(const std::array<int, 4>& rect) {
    platform::sdl::Pixels px = app->ReadPixels();
    SDL_Color bg = px.At(8, px.height / 2);
    int light = 0;
    for (int y = rect[1]; y < rect[3]; ++y)
      for (int x = rect[0]; x < rect[2]; ++x) {
        SDL_Color c = px.At(x, y);
        if (c.r > bg.r + 80 && c.g > bg.g + 80 && c.b > bg.b + 80) ++light;
      }
    return light;
  }

 private:
  Ref<Circle> _held;
};

TEST_F(GameEndToEndTest, PlayFromHomeThrowOneKnifeAndCapture) {
  OpenHome(540, 960);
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

  TapCentre("Play");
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
  OpenHome(800, 1000);
  TapCentre("Play");
  ASSERT_TRUE(RunUntil([&] { return eng.ActiveScene().name() == scenes::kGameScene; }, 120));
  ASSERT_TRUE(RunUntil(
      [] { return GamePlayManager::instance && GamePlayManager::instance->CurrentCircle(); }, 180));
  Frames(30);
  ExpectWoodenLog();
}

TEST_F(GameEndToEndTest, ClearAStageStrikeDeclineGameOverRestartAndHome) {
  OpenHome(540, 960);
  TapCentre("Play");
  ASSERT_TRUE(RunUntil([&] { return eng.ActiveScene().name() == scenes::kGameScene; }, 120));
  ASSERT_TRUE(RunUntil(KnifeReady, 180)) << "no knife in hand";
  Frames(30);

  // Stage 1, every knife thrown at a clear spot.
  for (int i = 0; i < 30 && GameManager::Stage() == 1 && !HasFatalFailure(); ++i)
    ASSERT_NO_FATAL_FAILURE(ThrowAt(ClearTurn()));
  ASSERT_TRUE(RunUntil([] { return GameManager::Stage() == 2 && KnifeReady(); }, 300))
      << "stage 2 did not come";
  EXPECT_FALSE(GameManager::isGameOver);
  EXPECT_EQ(GamePlayManager::instance->sceneRefs().lblStage->text, "STAGE 2");
  Frames(2);
  EXPECT_GT(LightPixels(ScreenRect("StageLabel")), 50) << "the stage label is drawn";

  // A knife into a knife on stage 2, the offer declined.
  ASSERT_NO_FATAL_FAILURE(StrikeAndAwaitOffer());
  ASSERT_NO_FATAL_FAILURE(Decline());
  EXPECT_EQ(GamePlayManager::instance->sceneRefs().gameOverStageLbl->text, "Stage 2");
  int firstScore = GameManager::score();
  EXPECT_GT(firstScore, 0);
  EXPECT_EQ(GamePlayManager::instance->sceneRefs().gameOverSocreLbl->text,
            std::to_string(firstScore));

  // Restart: a fresh run on stage 1.
  Ref<GamePlayManager> oldRun = GamePlayManager::instance;
  TapCentre("Restart");
  // The interstitial the restart plays covers the screen for a few seconds and then closes.
  ASSERT_TRUE(RunUntil(
      [&] { return !oldRun && KnifeReady() && !GameObject::Find("Sponsored break"); }, 600))
      << "no fresh run";
  EXPECT_EQ(eng.ActiveScene().name(), scenes::kGameScene);
  EXPECT_EQ(GameManager::Stage(), 1);
  EXPECT_EQ(GameManager::score(), 0);
  EXPECT_FALSE(GameManager::isGameOver);
  EXPECT_FALSE(GamePlayManager::instance->sceneRefs().gameOverView->activeSelf());
  Frames(30);

  // Over again on stage 1, declined, and home.
  ASSERT_NO_FATAL_FAILURE(StrikeAndAwaitOffer());
  ASSERT_NO_FATAL_FAILURE(Decline());
  EXPECT_EQ(GamePlayManager::instance->sceneRefs().gameOverStageLbl->text, "Stage 1");
  TapCentre("Home");
  ASSERT_TRUE(RunUntil(
      [&] {
        return eng.ActiveScene().name() == scenes::kHomeScene &&
               !GameObject::Find("Sponsored break");
      },
      600))
      << "no home screen";
  Frames(30);
  auto play = ScreenRect("Play");
  platform::sdl::Pixels home = app->ReadPixels();
  SDL_Color button = home.At((play[0] + play[2]) / 2, (play[1] + play[3]) / 2);
  EXPECT_GT(Distance(button, home.At(8, 480)), 60) << "the Play button is drawn again";
}

// The whole way from the home screen to a stuck knife, driven by a script that names what it
// taps, as a tester would write one.
TEST_F(GameEndToEndTest, AScriptPlaysByTheNamesOfWhatItTaps) {
  std::filesystem::path shot = assets / "shots" / "game.png";
  OpenScripted("play.txt",
               {"at 10 tap @HomeHUD/Play", "at 180 key space   # the first knife is in hand by now",
                "at 260 shot " + shot.string(), "at 260 quit"});
  eng.LoadSceneImmediate(scenes::kHomeScene);

  EXPECT_EQ(app->Run(eng), 0);
  EXPECT_EQ(eng.ActiveScene().name(), scenes::kGameScene) << "Play was tapped";
  ASSERT_TRUE(Log());
  EXPECT_EQ(Log()->hitedKnife.size(), 1u) << "the knife thrown stuck";
  EXPECT_EQ(GameManager::score(), 1);
  platform::sdl::SurfacePtr png(IMG_Load(shot.string().c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 540);
}

// The home screen's rewards by script, with a person in front of the videos who closes each one
// once it has played: the gift paid and counting down, then a spin of the wheel paid into the
// wallet.
TEST_F(GameEndToEndTest, AScriptBuysTheGiftAndASpinOfTheWheel) {
  adsim::AdSimulation::ConfigureViewer(adsim::Viewer::Person);
  std::filesystem::path shot = assets / "shots" / "coins.png";
  OpenScripted(
      "rewards.txt",
      {"at 60 tap @Gift", "at 460 tap @Sponsored break/Close   # the video has played",
       "at 640 tap @Wheel   # the payout's dark screen has gone", "at 660 tap @Go",
       "at 1060 tap @Sponsored break/Close", "at 1380 shot " + shot.string(), "at 1580 quit"});
  eng.LoadSceneImmediate(scenes::kHomeScene);

  EXPECT_EQ(app->Run(eng), 0);
  int apples = GameManager::Apple();
  EXPECT_GE(apples, 40);
  EXPECT_LT(apples, 70);
  GameObject* label = GameObject::Find("GiftLabel");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetComponent<TextLabel>()->text.substr(0, 6), "00:02:") << "counting down";

  auto* wheel = FindObjectOfType<RotaryTableWindow>();
  ASSERT_TRUE(wheel);
  EXPECT_FALSE(wheel->isRotare());
  float angle = std::fmod(wheel->_content->transform().localRotation(), 360.0f);
  int id = static_cast<int>(std::lround((angle < 0.0f ? angle + 360.0f : angle) / 45.0f)) % 8;
  const RotaryTableData& row = RotaryTableDataHandler::Instance().GetRotaryTableDatas()[id];
  ASSERT_EQ(row.id, id);
  int wheelPaid = std::stoi(wheel->items[static_cast<size_t>(id)]->textPro()->text);
  EXPECT_EQ(wheelPaid, row.rewardCount);
  int giftPaid = BTC::BTC_Manager::StoredMoney() - wheelPaid;
  EXPECT_GE(giftPaid, 1000) << "the gift's money and the wheel's, both in the wallet";
  EXPECT_LT(giftPaid, 5000);
  platform::sdl::SurfacePtr png(IMG_Load(shot.string().c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
}

// The wallet as a tester drives it with a script: the window, the cash-out form, an address
// typed and pasted, each message on the form's line, the confirmation dialog; then a reset.
TEST_F(GameEndToEndTest, AScriptCashesOutThroughTheWalletAndResetsProgress) {
  OpenScripted(
      "wallet.txt",
      {"at 10 tap @Wallet", "at 40 tap @CashOut", "at 60 tap @Cash   # nothing typed yet",
       "at 70 tap @Email", "at 70 type player@mail", "at 80 tap @Cash   # no dot",
       "at 90 tap @Email", "at 90 paste .comx", "at 95 key backspace",
       "at 100 tap @Cash   # cashed out: the dialog says so", "at 130 tap @Ok",
       "at 160 tap @Cash   # too little left", "at 170 key escape", "at 175 key escape",
       "at 190 tap @Settings", "at 210 tap @ResetProgress", "at 240 tap @Yes", "at 320 quit"});
  Prefs::SetInt("BTC_Money", 1500000);
  GameManager::SetHighScore(12);
  eng.LoadSceneImmediate(scenes::kHomeScene);
  // Every message the form's line shows, and the title of every dialog shown, in order.
  std::vector<std::string> lines, dialogs;
  auto note = [](std::vector<std::string>& list, const std::string& text) {
    if (!text.empty() && (list.empty() || list.back() != text)) list.push_back(text);
  };
  eng.AddFrameHook(FramePhase::EndOfFrame, [&] {
    if (GameObject* tip = GameObject::Find("Tip"))
      note(lines, tip->GetComponent<TextLabel>()->text);
    std::string title;
    for (const char* name : {"OkDialog", "YesNoDialog"})
      if (GameObject* dialog = GameObject::Find(name))
        title = dialog->GetComponent<Dialog>()->title->text;
    note(dialogs, title.empty() ? "-" : title);
  });

  EXPECT_EQ(app->Run(eng), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Email cannot be empty.", "The Email format is incorrect.",
                       "Cash-out done: 1000000$ of play money redeemed.\nNo real money is sent.",
                       "Have at least 1000000$ to cash out"}));
  EXPECT_EQ(dialogs, (std::vector<std::string>{"-", "CASH OUT", "-", "Reset progress?", "-"}));
  // The reset: a fresh home screen, the store empty.
  EXPECT_EQ(Prefs::GetInt("BTC_Money", -1), -1);
  EXPECT_EQ(GameManager::HighScore(), 0);
  GameObject* best = GameObject::Find("Best");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->GetComponent<TextLabel>()->text, "BEST 0");
  EXPECT_FALSE(GameObject::Find("WalletWindow"));
  EXPECT_FALSE(GameObject::Find("CashOutPanel"));
}

// The keyboard alone in the cash-out form: Tab onto the e-mail field, letters go straight in,
// Tab goes on out of the field to the next control.
TEST_F(GameEndToEndTest, TheKeysTypeIntoTheFieldTheyReachAndTabOnOutOfIt) {
  OpenScripted("keys.txt", {"at 10 tap @Wallet", "at 40 tap @CashOut", "at 80 key tab",
                            "at 82 type me@mail.com", "at 100 key tab", "at 110 quit"});
  eng.LoadSceneImmediate(scenes::kHomeScene);
  ASSERT_EQ(app->Run(eng), 0);
  auto* email = GameObject::Find("Email")->GetComponent<InputField>();
  ASSERT_TRUE(email);
  EXPECT_EQ(email->text, "me@mail.com");
  EXPECT_FALSE(email->isFocused());
  Component* focused = UIFocus::Get().Focused();
  ASSERT_TRUE(focused);
  EXPECT_NE(focused->gameObject()->name(), "Email") << "Tab went on";
}

// A paused run stands still on screen: two shots a second apart are the same picture, while a
// second of play before the pause and after the resume each turn the log. The sound is held
// while paused.
TEST_F(GameEndToEndTest, APausedRunIsTheSamePictureASecondLater) {
  std::filesystem::path dir = assets / "pause";
  auto shot = [&](const char* name) { return (dir / name).string(); };
  OpenScripted("pause.txt",
               {"at 10 tap @Play", "at 150 shot " + shot("play1.png"),
                "at 210 shot " + shot("play2.png"), "at 220 tap @Pause",
                "at 250 shot " + shot("paused1.png"), "at 310 shot " + shot("paused2.png"),
                "at 320 key p", "at 380 shot " + shot("resumed.png"), "at 381 quit"});
  auto audio = []() -> RecordingAudioBackend& {
    return static_cast<RecordingAudioBackend&>(AudioBackend::Current());
  };
  bool heldWhilePaused = false;
  eng.AddFrameHook(FramePhase::EndOfFrame, [&] {
    if (eng.frameCount() == 280) heldWhilePaused = audio().paused;
  });
  eng.LoadSceneImmediate(scenes::kHomeScene);
  ASSERT_EQ(app->Run(eng), 0);

  auto load = [&](const char* name) {
    platform::sdl::SurfacePtr png(IMG_Load(shot(name).c_str()));
    EXPECT_TRUE(png) << name << ": " << IMG_GetError();
    std::vector<uint8_t> bytes;
    if (png) {
      const auto* p = static_cast<const uint8_t*>(png->pixels);
      bytes.assign(p, p + png->pitch * png->h);
    }
    return bytes;
  };
  EXPECT_NE(load("play1.png"), load("play2.png")) << "the log turns in play";
  std::vector<uint8_t> paused = load("paused1.png");
  ASSERT_FALSE(paused.empty());
  EXPECT_EQ(paused, load("paused2.png")) << "a second later while paused";
  EXPECT_NE(load("paused2.png"), load("resumed.png")) << "P resumes";
  EXPECT_TRUE(heldWhilePaused);
  EXPECT_FALSE(audio().paused);
}

// A thumb that keeps throwing through a strike, as a player found it (seed 1, 540x960): a tap
// high on the play area every 9 frames from frame 100 to 892, on through the strike and the
// continue offer sliding in. The player's last tap came a few frames after the offer appeared,
// as its buttons slid down through that spot: 1 frame after, it declined the offer; 5 frames
// after, it started the video (frames 912 and 915 with the stages as they were; the strike comes
// earlier now, so that tap is placed from the offer's first frame). None of those taps may answer
// the offer; a deliberate tap once it has settled does, and the game-over view after it takes no
// tap until it has been seen.
struct AfterTheStrike {
  const char* name;
  std::vector<std::string> lines;  // after the thumb's taps
  int quitAt;
  bool offerUp, videoAsked, gameOverUp;
  int gameScenesLoaded;  // the first run's load counts
  // Frames after the offer came up at which the thumb taps once more, the window still sliding
  // down through the spot; -1: none.
  int slideTapAfter = -1;
};

void PrintTo(const AfterTheStrike& c, std::ostream* os) {
  *os << c.name;
}

class TapThroughTest : public GameEndToEndTest,
                       public ::testing::WithParamInterface<AfterTheStrike> {};

TEST_P(TapThroughTest, TapsMeantAsThrowsNeverAnswerTheOffer) {
  const AfterTheStrike& c = GetParam();
  std::vector<std::string> lines{"at 30 tap @Play"};
  for (int f = 100; f <= 892; f += 9)
    lines.push_back("at " + std::to_string(f) + " tap 0.5 0.2");
  lines.insert(lines.end(), c.lines.begin(), c.lines.end());
  lines.push_back("at " + std::to_string(c.quitAt) + " quit");
  std::filesystem::path path = assets / "thumb.txt";
  std::ofstream out(path);
  for (const std::string& line : lines)
    out << line << "\n";
  out.close();
  SdlApp::Options o;
  o.scriptPath = path.string();
  OpenApp(540, 960, o);
  scenes::RegisterScenes(eng);
  Random::Seed(1);
  int gameScenes = 0;
  eng.AddSceneLoaded([&](Scene& s) { gameScenes += s.name() == scenes::kGameScene; });
  int64_t offerAt = -1;
  eng.AddFrameHook(FramePhase::EndOfFrame, [&] {
    auto& gm = GamePlayManager::instance;
    if (offerAt < 0 && gm && gm->sceneRefs().adsShowView &&
        gm->sceneRefs().adsShowView->activeSelf())
      offerAt = eng.frameCount();
    if (offerAt >= 0 && c.slideTapAfter >= 0 && eng.frameCount() == offerAt + c.slideTapAfter)
      Tap(270, 192);  // as "tap 0.5 0.2", handled next frame like a script's
  });
  eng.LoadSceneImmediate(scenes::kHomeScene);

  EXPECT_EQ(app->Run(eng), 0);
  // The offer came up while the thumb was still tapping, with taps to come all through its slide.
  EXPECT_GT(offerAt, 100);
  EXPECT_LT(offerAt + static_cast<int64_t>(AdsShowView::kSlideSeconds * 60.0f), 892);
  EXPECT_EQ(gameScenes, c.gameScenesLoaded);
  if (c.gameScenesLoaded > 1) return;  // a fresh run: the old one's views are gone
  auto& gm = GamePlayManager::instance;
  ASSERT_TRUE(gm);
  EXPECT_EQ(gm->sceneRefs().adsShowView->activeSelf(), c.offerUp);
  EXPECT_EQ(gm->IsWaitingForVideo(), c.videoAsked);
  EXPECT_EQ(gm->sceneRefs().gameOverView->activeSelf(), c.gameOverUp);
}

INSTANTIATE_TEST_SUITE_P(
    Thumb, TapThroughTest,
    ::testing::Values(
        AfterTheStrike{"OfferStands", {}, 960, true, false, false, 1},
        // One more tap as the window slides down through the spot: first its No, thanks (it
        // declined the offer), then its Watch (it started the video).
        AfterTheStrike{"TapOnNoThanksSlidingBy", {}, 960, true, false, false, 1, 1},
        AfterTheStrike{"TapOnWatchSlidingBy", {}, 960, true, false, false, 1, 5},
        AfterTheStrike{"WatchOnceSettled", {"at 980 tap @Watch"}, 990, true, true, false, 1},
        AfterTheStrike{"NoThanksOnceSettled", {"at 980 tap @NoThanks"}, 990, false, false, true, 1},
        AfterTheStrike{"RestartTooSoon",
                       {"at 980 tap @NoThanks", "at 990 tap @Restart"},
                       1000,
                       false,
                       false,
                       true,
                       1},
        AfterTheStrike{"RestartOnceSeen",
                       {"at 980 tap @NoThanks", "at 1015 tap @Restart"},
                       1030,
                       false,
                       false,
                       false,
                       2}),
    [](const ::testing::TestParamInfo<AfterTheStrike>& info) { return info.param.name; });

}  // namespace
