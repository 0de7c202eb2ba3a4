// The screen audit (ScreenAudit.h) on every screen the game's flows reach, at three window sizes
// (ScreenAuditCheckTest.cpp shows on small scenes that the audit finds each fault).
#include "platform/sdl/ScreenAudit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "economy/RotaryTableWindow.h"
#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PressGate.h"
#include "gameplay/Circle.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/sdl/GameWindowFixture.h"
#include "platform/sdl/ScriptTarget.h"
#include "records/DailyChallenge.h"
#include "records/GameManager.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"
#include "scenes/Replays.h"
#include "scenes/ReplaysPanel.h"
#include "shell/Music.h"
#include "shell/Toast.h"
#include "support/HeadlessEngine.h"
#include "support/LogAim.h"
#include "wallet/Wallter_Button.h"

using namespace engine;
using namespace sdltest;
using screenaudit::Finding;
using screenaudit::ScreenAudit;

namespace {

struct WindowSize {
  int width, height;
};
void PrintTo(const WindowSize& s, std::ostream* out) {
  *out << s.width << "x" << s.height;
}

class GameScreens : public GameWindowFixture, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void TearDown() override {
    _audit.reset();
    GameWindowFixture::TearDown();
  }

  void Start() {
    OpenApp(GetParam().width, GetParam().height);
    scenes::RegisterScenes(eng);
    eng.LoadSceneImmediate(scenes::kHomeScene);
    _audit = std::make_unique<ScreenAudit>(*app);
  }

  // Fixed frames without drawing; the app draws for the audit and for taps only.
  bool TickUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      eng.Tick();
    }
    return done();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i)
      eng.Tick();
  }

  // A tap on the centre of the object a script names `@path`, through the window's events.
  void Tap(const std::string& path) {
    platform::sdl::TapTarget target =
        platform::sdl::FindTapTarget(platform::sdl::SplitTargetPath(path));
    ASSERT_TRUE(target.found) << target.error;
    SDL_Point at = app->gameWindow().ScreenToWindow(target.pixels);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = at.x;
      e.button.y = at.y;
      SDL_PushEvent(&e);
    }
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(app->RunFrame());
  }
  void PressBack() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&e);
      ASSERT_TRUE(app->RunFrame());
    }
  }

  // The back key, and its toast faded in.
  void ShowBackToast() {
    ASSERT_NO_FATAL_FAILURE(PressBack());
    ASSERT_TRUE(Toast::instance);
    auto* group = Toast::instance->gameObject()->GetComponent<FadeGroup>();
    ASSERT_TRUE(TickUntil([&] { return group->alpha >= 1.0f; }, 60)) << "no toast";
  }

  static GamePlayManager* Run() { return GamePlayManager::instance.Get(); }
  static Circle* Log() { return Run() ? Run()->CurrentCircle() : nullptr; }
  static bool KnifeReady() {
    Knife* k = Run() ? Run()->CurrentKnife() : nullptr;
    return Log() && k && !k->isFire && std::abs(k->transform().localPosition().y) < 1e-4f;
  }
  // No fade going on, so the screen is the one the player looks at.
  static bool Settled() {
    GameObject* fader = GameObject::Find("ScreenFader");
    auto* group = fader ? fader->GetComponent<FadeGroup>() : nullptr;
    return !group || group->alpha <= 0.0f;
  }
  // The gift's label between two blinks.
  static bool GiftLabelShown() {
    GameObject* group = GameObject::Find("GiftLabelGroup");
    auto* fade = group ? group->GetComponent<FadeGroup>() : nullptr;
    return fade && fade->alpha >= 1.0f;
  }
  // The wallet shows a payment: "+N" under it and the balance beside it.
  static bool Paying() {
    Wallter_Button* w = Wallter_Button::intance.Get();
    return w && w->isPlaying() && w->_addText && w->_addText->visible() && w->_tipBar &&
           w->_tipBar->transform().localScale().x > 0.999f;
  }

  // Stops the log turning once it has grown and turns it to `degrees`.
  void HoldLog(float degrees) {
    Circle* c = Log();
    ASSERT_TRUE(c);
    if (_held.Get() != c) {
      ASSERT_TRUE(TickUntil(testsupport::LogGrown(*c), 120));
      KillTweensOf(c->gameObject());
      _held = c;
    }
    c->transform().SetLocalRotation(degrees);
  }
  static std::vector<float> RimAngles(bool knivesOnly) {
    return testsupport::RimAngles(*Log(), knivesOnly);
  }
  static float ClearTurn() { return testsupport::ClearTurn(*Log()); }
  // Throws the knife in hand at `turn` through the throw control's call and waits until it lands
  // (or the log breaks).
  void ThrowAt(float turn) {
    ASSERT_TRUE(TickUntil(KnifeReady, 180)) << "no knife in hand";
    HoldLog(turn);
    Ref<Circle> log = Log();
    size_t before = log->hitedKnife.size();
    Run()->KnifeShootBtnClick();
    ASSERT_TRUE(TickUntil(
        [&] { return !log || Log() != log.Get() || log->hitedKnife.size() > before; }, 120))
        << "the knife did not reach the log";
  }
  // Sticks every knife the log still needs, the last one breaking it.
  void ClearStage() {
    Ref<Circle> log = Log();
    ASSERT_TRUE(log);
    while (log && static_cast<int>(log->hitedKnife.size()) < log->totalKnife)
      ASSERT_NO_FATAL_FAILURE(ThrowAt(ClearTurn()));
  }
  // Throws into a knife on the log and waits for the continue offer, slid into place.
  void StrikeAndAwaitOffer() {
    ASSERT_TRUE(TickUntil(KnifeReady, 180)) << "no knife in hand";
    if (RimAngles(true).empty()) {
      ASSERT_NO_FATAL_FAILURE(ThrowAt(ClearTurn()));
    }
    ASSERT_TRUE(TickUntil(KnifeReady, 180)) << "no knife in hand";
    HoldLog(270.0f - RimAngles(true).front());
    Run()->KnifeShootBtnClick();
    ASSERT_TRUE(TickUntil([] { return GameManager::isGameOver; }, 120)) << "the throw met nothing";
    GameObject* offer = Run()->sceneRefs().adsShowView.Get();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(TickUntil([&] { return offer->activeSelf(); }, 120)) << "no continue offer";
    GameObject* window = offer->transform().Children().front()->gameObject();
    ASSERT_TRUE(
        TickUntil([&] { return std::abs(window->transform().localPosition().y) < 1e-3f; }, 90));
  }
  void DeclineOffer() {
    ASSERT_TRUE(TickUntil([] { return !PressGate::AnyShut(); }, 60)) << "the offer never settled";
    ASSERT_NO_FATAL_FAILURE(Tap("NoThanks"));
    GameObject* over = Run()->sceneRefs().gameOverView.Get();
    ASSERT_TRUE(over);
    ASSERT_TRUE(TickUntil([&] { return over->activeSelf(); }, 60)) << "no game-over view";
    Ticks(30);
  }

  // The parts of the play the HUD must leave clear: the log with the knives in it (the square
  // around the circle they sweep as it turns) and the knife in hand.
  std::vector<screenaudit::KeepClear> Play() {
    std::vector<screenaudit::KeepClear> parts;
    if (Circle* log = Log()) {
      Camera* cam = Camera::main();
      Vector2 centre = log->transform().position();
      // The wood's radius (its picture is a square around it), and the knives beyond it.
      auto* own = log->gameObject()->GetComponent<SpriteRenderer>();
      float reach = 0.0f;
      if (own) {
        auto c = own->worldCorners();
        reach = Vector2::Distance(c[0], c[1]) * 0.5f;
      }
      for (Transform* child : log->transform().Children())
        for (SpriteRenderer* sr : child->gameObject()->GetComponentsInChildren<SpriteRenderer>())
          for (Vector2 p : sr->worldCorners())
            reach = std::max(reach, Vector2::Distance(p, centre));
      Vector2 lo = cam->WorldToScreenPoint(centre - Vector2{reach, reach});
      Vector2 hi = cam->WorldToScreenPoint(centre + Vector2{reach, reach});
      SDL_Rect game = app->gameRect();
      int x0 = game.x + static_cast<int>(lo.x), x1 = game.x + static_cast<int>(hi.x);
      int y0 = game.y + game.h - static_cast<int>(hi.y),
          y1 = game.y + game.h - static_cast<int>(lo.y);
      parts.push_back({"the log and the knives in it", {x0, y0, x1 - x0, y1 - y0}});
    }
    if (KnifeReady()) {
      SDL_Rect box{0, 0, 0, 0};
      for (SpriteRenderer* sr :
           Run()->CurrentKnife()->gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
        SDL_Rect r = _audit->SpriteBox(*sr);
        if (box.w == 0) {
          box = r;
        } else {
          SDL_UnionRect(&box, &r, &box);
        }
      }
      parts.push_back({"the knife in hand", box});
    }
    return parts;
  }

  // The game's background at the middle of its left edge, as drawn now.
  SDL_Color Backdrop() {
    app->DrawNow();
    SDL_Rect game = app->gameRect();
    return app->ReadPixels().At(game.x + 8, game.y + game.h / 2);
  }
  // The game shows through a dialog's backdrop, darker.
  static ::testing::AssertionResult Dimmed(SDL_Color game, SDL_Color now) {
    int g = game.r + game.g + game.b, n = now.r + now.g + now.b;
    if (n < g && n * 5 > g) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the game (" << int(game.r) << ", " << int(game.g) << ", " << int(game.b)
           << ") shows as (" << int(now.r) << ", " << int(now.g) << ", " << int(now.b) << ")";
  }

  // Each screen is audited as a keyboard or gamepad player sees it, with the focus ring on the
  // focused control (the taps that led there hid it).
  void Audit(const std::string& screen, bool play = false) {
    UIFocus::Get().ShowRing();
    screenaudit::Options options;
    options.readImages = {"StageIcons", "KnifeCounter", "Apples"};
    if (play) options.keepClear = Play();
    std::string name =
        screen + " " + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    std::vector<Finding> found = _audit->Check(name, options);
    EXPECT_TRUE(found.empty()) << found;
  }

  std::unique_ptr<ScreenAudit> _audit;

 private:
  Ref<Circle> _held;
};

TEST_P(GameScreens, EveryScreenReadsAndTapsAsItShould) {
  Start();
  // Home, once the ad banner is up.
  ASSERT_TRUE(TickUntil([] { return GameObject::Find("Sponsored banner") && Settled(); }, 600))
      << "no ad banner";
  // The corner buttons have glided in; the gift's "READY!" blinks, and is read at its full.
  Ticks(60);
  ASSERT_TRUE(TickUntil(GiftLabelShown, 60));
  Audit("home");
  // The back key's toast; a second press within three seconds would quit, so it goes first.
  ASSERT_NO_FATAL_FAILURE(ShowBackToast());
  ASSERT_TRUE(TickUntil(GiftLabelShown, 60));
  Audit("home, toast");
  ASSERT_TRUE(TickUntil([] { return !Toast::instance->isShowing; }, 300));

  ASSERT_NO_FATAL_FAILURE(Tap("Settings"));
  Ticks(5);
  Audit("settings");
  // Vibration off: its switch shows the off state, and no hit shakes the picture below.
  ASSERT_NO_FATAL_FAILURE(Tap("VibrationSwitch"));
  ASSERT_FALSE(GameManager::Vibration());
  Ticks(2);
  Audit("settings, vibration off");
  ASSERT_NO_FATAL_FAILURE(Tap("MusicSwitch"));
  ASSERT_FALSE(Music::IsEnabled());
  Ticks(2);
  Audit("settings, music off");
  // The controls page over the settings, waiting for a gamepad button (its longest message).
  ASSERT_NO_FATAL_FAILURE(Tap("Controls"));
  Ticks(5);
  Audit("controls");
  ASSERT_NO_FATAL_FAILURE(Tap("PausePad"));
  Ticks(2);
  Audit("controls, waiting for a button");
  ASSERT_NO_FATAL_FAILURE(Tap("CloseControls"));
  Ticks(2);
  // The question before a reset, over the settings panel; No leaves it all.
  ASSERT_NO_FATAL_FAILURE(Tap("ResetProgress"));
  Ticks(20);
  Audit("reset progress?");
  ASSERT_NO_FATAL_FAILURE(Tap("No"));
  Ticks(20);
  ASSERT_NO_FATAL_FAILURE(Tap("Close"));

  // The records, full: ten places of long scores and knife names, a streak, the statistics at
  // their longest; then the achievements, some earned.
  std::string board;
  for (int i = 0; i < 10; ++i)
    board += std::to_string(9999999 - i) + " 999 2027-12-28 " + std::to_string(1 + i * 2) + "\n";
  Prefs::SetString("Board_Runs", board);
  Prefs::SetString("Board_Daily", board);
  Prefs::SetString("Daily_LastDay", records::DailyChallenge::Today());
  Prefs::SetInt("Daily_Streak", 365);
  Prefs::SetString("Daily_DayBest", records::DailyChallenge::Today() + " 9999999 999");
  for (const char* key : {"Stats_RunsPlayed", "Stats_KnivesThrown", "Stats_KnivesStuck",
                          "Stats_ApplesSliced", "Stats_StagesCleared", "Stats_LongestRun"})
    Prefs::SetInt(key, 2147483647);
  Prefs::SetInt("Stats_PlaySeconds", 2000000000);
  for (const BossDef& boss : Content().bosses)
    Prefs::SetInt("Stats_Boss_" + boss.name, 2147483647);
  ASSERT_NO_FATAL_FAILURE(Tap("Records"));
  Ticks(5);
  Audit("records");
  ASSERT_NO_FATAL_FAILURE(Tap("RecordsDaily"));
  Ticks(2);
  Audit("records, daily");
  ASSERT_NO_FATAL_FAILURE(Tap("RecordsStats"));
  Ticks(2);
  Audit("records, statistics");
  ASSERT_NO_FATAL_FAILURE(Tap("CloseRecords"));
  // Numbers this high would earn achievements at the next run's start, and their toast would sit
  // in the audits of the run: the statistics go back to none.
  for (const char* key : {"Stats_RunsPlayed", "Stats_KnivesThrown", "Stats_KnivesStuck",
                          "Stats_ApplesSliced", "Stats_StagesCleared", "Stats_LongestRun"})
    Prefs::DeleteKey(key);
  for (const BossDef& boss : Content().bosses)
    Prefs::DeleteKey("Stats_Boss_" + boss.name);
  for (const char* id : {"first_boss", "boss_ember", "clean_10", "streak_7"})
    Prefs::SetString(std::string("Ach_") + id, "2027-12-28");
  ASSERT_NO_FATAL_FAILURE(Tap("Achievements"));
  Ticks(5);
  Audit("achievements");
  ASSERT_NO_FATAL_FAILURE(Tap("CloseAchievements"));
  Ticks(2);

  // The lucky wheel, and a spin bought with a video: the wheel at rest on its prize, the coins
  // landed in the wallet.
  ASSERT_NO_FATAL_FAILURE(Tap("Wheel"));
  Ticks(5);
  Audit("lucky wheel");
  RotaryTableWindow* wheel = FindObjectOfType<RotaryTableWindow>();
  ASSERT_TRUE(wheel);
  ASSERT_NO_FATAL_FAILURE(Tap("Go"));
  ASSERT_TRUE(TickUntil([&] { return wheel->isRotare(); }, 900)) << "no spin";
  ASSERT_TRUE(TickUntil([&] { return !wheel->isRotare(); }, 400));
  Ticks(150);
  Audit("lucky wheel, paid");
  ASSERT_NO_FATAL_FAILURE(Tap("CloseWheel"));
  // The gift: a payout dims the whole screen for two seconds under its stars (nothing to read
  // there), then the countdown.
  ASSERT_NO_FATAL_FAILURE(Tap("Gift"));
  ASSERT_TRUE(TickUntil([] { return GameObject::Find("GiftBlackScreen") != nullptr; }, 900))
      << "no payout";
  ASSERT_TRUE(TickUntil([] { return GameObject::Find("GiftBlackScreen") == nullptr; }, 200));
  Ticks(60);
  Audit("home, gift counting down");
  // The wallet window, the cash-out form with an address typed in, its confirmation dialog and
  // the message line it leaves, then a refusal.
  Prefs::SetInt("BTC_Money", 1234567);
  ASSERT_NO_FATAL_FAILURE(Tap("Wallet"));
  Ticks(5);
  Audit("wallet window");
  ASSERT_NO_FATAL_FAILURE(Tap("CashOut"));
  Ticks(5);
  Audit("cash-out");
  ASSERT_NO_FATAL_FAILURE(Tap("Email"));
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text.text, "player@mail.com", sizeof(typed.text.text));
  SDL_PushEvent(&typed);
  ASSERT_TRUE(app->RunFrame());
  Ticks(5);
  Audit("cash-out, typed");
  ASSERT_NO_FATAL_FAILURE(Tap("Cash"));
  Ticks(20);
  Audit("cash-out done");
  ASSERT_NO_FATAL_FAILURE(Tap("Ok"));
  Ticks(20);
  Audit("cash-out, message");
  // What is left is too little: the longest refusal, in the refusal colour.
  ASSERT_NO_FATAL_FAILURE(Tap("Cash"));
  Ticks(5);
  Audit("cash-out, refused");
  ASSERT_NO_FATAL_FAILURE(PressBack());
  ASSERT_NO_FATAL_FAILURE(PressBack());
  ASSERT_TRUE(TickUntil([] { return !GameObject::Find("WalletWindow"); }, 5));
  // The knife shop, a locked knife in its preview, and the video shop over it.
  ASSERT_NO_FATAL_FAILURE(Tap("Shop"));
  Ticks(5);
  Audit("shop");
  ASSERT_NO_FATAL_FAILURE(Tap("KnifeShop/3"));
  Ticks(2);
  Audit("shop, locked knife");
  ASSERT_NO_FATAL_FAILURE(Tap("FreeKnife"));
  Ticks(80);
  Audit("video shop");
  ASSERT_NO_FATAL_FAILURE(Tap("CloseVideoShop"));
  Ticks(60);
  ASSERT_NO_FATAL_FAILURE(Tap("CloseShop"));

  // The run is the day's challenge, so its HUD has the daily mark beside the stage icons.
  ASSERT_NO_FATAL_FAILURE(Tap("Daily"));
  ASSERT_TRUE(
      TickUntil([&] { return eng.ActiveScene().name() == scenes::kGameScene && Run(); }, 180));
  ASSERT_TRUE(TickUntil([] { return KnifeReady() && Settled(); }, 300)) << "no knife in hand";
  ASSERT_NO_FATAL_FAILURE(ThrowAt(ClearTurn()));
  ASSERT_TRUE(TickUntil(Paying, 180)) << "no payment into the wallet";
  ASSERT_TRUE(TickUntil(KnifeReady, 60));
  ASSERT_TRUE(GameObject::Find("DailyLabel")) << "no daily mark";
  Audit("game", true);

  ASSERT_NO_FATAL_FAILURE(ShowBackToast());
  Audit("toast", true);
  ASSERT_TRUE(TickUntil([] { return !Toast::instance->isShowing; }, 300));

  // The shop and the settings over the running game.
  ASSERT_NO_FATAL_FAILURE(Tap("Shop"));
  Ticks(5);
  Audit("game, shop");
  ASSERT_NO_FATAL_FAILURE(Tap("CloseShop"));
  ASSERT_NO_FATAL_FAILURE(Tap("Settings"));
  Ticks(5);
  Audit("game, settings");
  ASSERT_NO_FATAL_FAILURE(Tap("Close"));
  ASSERT_TRUE(TickUntil(KnifeReady, 60));

  // The pause panel, and the settings over it.
  ASSERT_NO_FATAL_FAILURE(Tap("Pause"));
  ASSERT_TRUE(TickUntil([] { return !PressGate::AnyShut(); }, 60));
  Audit("paused");
  ASSERT_NO_FATAL_FAILURE(Tap("PauseSettings"));
  Ticks(5);
  Audit("paused, settings");
  ASSERT_NO_FATAL_FAILURE(Tap("Close"));
  Ticks(2);
  ASSERT_NO_FATAL_FAILURE(Tap("Resume"));
  ASSERT_TRUE(TickUntil(KnifeReady, 60));

  // Stages 1 to 4, then the boss.
  for (int stage = 1; stage <= 4; ++stage) {
    ASSERT_TRUE(TickUntil([&] { return GameManager::Stage() == stage && KnifeReady(); }, 300))
        << "no stage " << stage;
    ASSERT_NO_FATAL_FAILURE(ClearStage());
  }
  GameObject* bossStart = Run()->sceneRefs().bossFightStart.Get();
  ASSERT_TRUE(TickUntil([&] { return bossStart->activeSelf(); }, 120)) << "no boss banner";
  Ticks(10);
  Audit("boss banner");

  ASSERT_TRUE(TickUntil([] { return GameManager::Stage() == 5 && KnifeReady(); }, 300));
  ASSERT_NO_FATAL_FAILURE(ThrowAt(ClearTurn()));
  ASSERT_TRUE(TickUntil(Paying, 180)) << "no payment into the wallet";
  ASSERT_TRUE(TickUntil(KnifeReady, 60));
  Audit("boss", true);

  // The label with every boss's name.
  std::string live = Run()->sceneRefs().lblStage->text;
  for (const Bosses& boss : Run()->BossTemplates) {
    Run()->sceneRefs().lblStage->text = "Boss : " + boss.Bossname;
    Audit("boss " + boss.Bossname, true);
  }
  Run()->sceneRefs().lblStage->text = live;

  ASSERT_NO_FATAL_FAILURE(ClearStage());
  GameObject* bossEnd = Run()->sceneRefs().bossFightEnd.Get();
  ASSERT_TRUE(TickUntil([&] { return bossEnd->activeSelf(); }, 120)) << "no boss-defeated banner";
  Ticks(10);
  Audit("boss defeated");

  ASSERT_TRUE(TickUntil([] { return GameManager::Stage() == 6 && KnifeReady(); }, 300));
  SDL_Color game = Backdrop();
  ASSERT_NO_FATAL_FAILURE(StrikeAndAwaitOffer());
  EXPECT_TRUE(Dimmed(game, Backdrop())) << "behind the continue offer";
  Audit("continue offer");
  ASSERT_NO_FATAL_FAILURE(DeclineOffer());
  ASSERT_TRUE(Run()->sceneRefs().newBestScore->activeSelf()) << "a first run is a new best";
  EXPECT_TRUE(Dimmed(game, Backdrop())) << "behind the game-over view";
  Audit("game over, new best");

  // Again from stage 1, over at once: no new best.
  Ref<GamePlayManager> oldRun = Run();
  ASSERT_NO_FATAL_FAILURE(Tap("Restart"));
  // SPONSORED BREAK: the interstitial the restart plays is the place for the break's screens
  // ("sponsored break" while it plays, "sponsored break, played" after), audited once it has a
  // drawn close control.
  ASSERT_TRUE(TickUntil(
      [&] { return !oldRun && KnifeReady() && !GameObject::Find("Sponsored break"); }, 900))
      << "no fresh run";
  ASSERT_NO_FATAL_FAILURE(StrikeAndAwaitOffer());
  ASSERT_NO_FATAL_FAILURE(DeclineOffer());
  ASSERT_FALSE(Run()->sceneRefs().newBestScore->activeSelf());
  Audit("game over");
}

// The replays: the home screen's panel with no run kept, a taped run's game-over view with its
// "Watch replay", the replay playing and held, and the panel with two pages of runs.
TEST_P(GameScreens, TheReplayScreensReadAndTapAsTheyShould) {
  testsupport::TempFolder folder;
  const std::string replays = (folder.path() / "replays").string();
  scenes::SetReplayFolder(replays);
  Start();
  // No hit shakes the picture the audit draws several times.
  GameManager::SetVibration(false);
  ASSERT_TRUE(TickUntil([] { return GameObject::Find("Sponsored banner") && Settled(); }, 600))
      << "no ad banner";
  Ticks(60);
  ASSERT_NO_FATAL_FAILURE(Tap("Replays"));
  Ticks(5);
  Audit("replays, none yet");
  ASSERT_NO_FATAL_FAILURE(Tap("CloseReplays"));

  ASSERT_NO_FATAL_FAILURE(Tap("Play"));
  ASSERT_TRUE(
      TickUntil([&] { return eng.ActiveScene().name() == scenes::kGameScene && Run(); }, 180));
  ASSERT_TRUE(TickUntil([] { return KnifeReady() && Settled(); }, 300)) << "no knife in hand";
  ASSERT_NO_FATAL_FAILURE(StrikeAndAwaitOffer());
  ASSERT_NO_FATAL_FAILURE(DeclineOffer());
  Audit("game over, watch replay");

  ASSERT_NO_FATAL_FAILURE(Tap("WatchReplay"));
  ASSERT_TRUE(TickUntil([] { return GameObject::Find("ReplayControls") && Settled(); }, 180))
      << "the replay did not start";
  ASSERT_TRUE(TickUntil(KnifeReady, 120));
  ASSERT_NO_FATAL_FAILURE(Tap("ReplaySpeed4"));
  EXPECT_EQ(eng.fastForward, 4);
  ASSERT_NO_FATAL_FAILURE(Tap("ReplayPause"));
  Ticks(5);
  Audit("replay, held", true);
  ASSERT_NO_FATAL_FAILURE(Tap("ReplayExit"));
  ASSERT_TRUE(TickUntil([&] { return eng.ActiveScene().name() == scenes::kHomeScene; }, 120));
  EXPECT_EQ(eng.fastForward, 1);

  // Enough runs for a second page.
  Replay r = *scenes::LastReplay();
  for (int i = 0; i < scenes::kReplayRowsPerPage + 1; ++i) {
    r.result = "run: stage=12 score=" + std::to_string(1000 + i) + " ended=gameover";
    ASSERT_EQ(scenes::SaveReplay(replays, r).index(), 0u);
  }
  ASSERT_TRUE(TickUntil(Settled, 120));
  ASSERT_NO_FATAL_FAILURE(Tap("Replays"));
  Ticks(5);
  Audit("replays");
  ASSERT_NO_FATAL_FAILURE(Tap("ReplaysNext"));
  Ticks(2);
  Audit("replays, page 2");
  ASSERT_NO_FATAL_FAILURE(Tap("CloseReplays"));
  scenes::SetReplayFolder("");
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameScreens,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{400, 900},
                                           WindowSize{1600, 900}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
