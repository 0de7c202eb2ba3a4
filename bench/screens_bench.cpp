// Frame times of every screen a player waits on, at each window size, next to a bare SDL program
// drawing as many quads (bench/BenchSupport.h says how it draws and under which hints).
//
//   build/bench/screens_bench [--sizes 540x960,1080x1920,2160x3840] [--frames N] [--idle S]
//
// Each size runs in two child processes of this binary (each with its own peak memory), on SDL's
// offscreen driver and the dummy sound driver unless the environment names others (under Xvfb
// with SDL_VIDEODRIVER=x11 it is the OpenGL window: see bench/run-all.sh):
//   - the game, driven by control names through the window's own tap path (the object a script's
//     `tap @Name` finds, pressed and released through SDL's events), one fixed frame per display
//     frame, unpaced, every RunFrame timed and booked to the screen it shows: the home screen,
//     the settings panel, a dialog (the reset question), the lucky wheel, its video and spin, the
//     gift's payout, the wallet window, the cash-out form, both shops and their page turns, a run
//     from stage 1, the continue offer waited out, the game-over view, a run from stage 45 (a
//     full log), the continue offer taken and its video. N frames (default 240) at each screen
//     at rest, page turns every 30 frames, spins, payouts, videos and offers as long as they last
//     (the pretend videos last a second here, not five).
//   - the bare program: for each screen, N frames of that screen's median quad count. It draws a
//     busy run's layout (a turning log, knives, HUD icons and text, chips), not the screen's own
//     pictures: on a screen with large upright panels and no turning log (the home screen at
//     4K, say) it can cost more than the game, so it is a reference of the same draw count, not
//     a floor for every screen.
// Time to the first frame is from the parent's fork to the child's first present; peak memory is
// the child's VmHWM. With the counting preload (LD_PRELOAD=build/bench/libts_malloc_count.so)
// each screen also gets the malloc calls of the whole process per steady frame (a frame that
// rasterised nothing, 10 frames or more into the screen): median and mean.
// Each aimed throw of the runs counts the display frames from the press to the first frame whose
// scene data (what that frame drew) has the knife out of the hand: 1 when the frame that read the
// press already drew it moving (throw_frames_p50, throw_frames_max).
// With --idle S, the home screen at rest, paced as the game paces itself, for S seconds after the
// sounds and music are made and 3 s of warm-up: the process's CPU time (every thread) over the wall
// time, beside the bare program drawing the home screen's quads paced to 60 frames a second. The
// home screen runs twice: as it comes on a first start (the knife bobs, the wheel button spins,
// the gift's "READY!" pulses: motion, drawn every frame) and still (reduced motion on, so the
// knife and the wheel button stand, and the gift counting down: its label changes once a second),
// which is the home screen at rest; each prints the frames presented.
// `--play WxH --shots DIR` runs the game's walk alone and writes a picture of each screen, 30
// frames into it, to DIR (to see that each screen is what its name says).
// Lines for scripts, one per screen and size, then one per size:
//   screens_bench: size=WxH screen=NAME frames=.. p50_ms=.. p99_ms=.. max_ms=.. quads=..
//     bare_p50_ms=.. bare_p99_ms=.. bare_max_ms=.. mallocs_p50=.. mallocs_mean=..
//   screens_bench: size=WxH screen=window renderer=.. first_frame_ms=.. bare_first_frame_ms=..
//     peak_rss_mb=.. bare_peak_rss_mb=.. late_stage=.. most_knives=.. throw_frames_p50=..
//     throw_frames_max=..
//   screens_bench: size=WxH screen=idle cpu_percent=.. bare_cpu_percent=.. presents=..
//   screens_bench: size=WxH screen=idle_still cpu_percent=.. presents=..
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "ads/DataFolder.h"
#include "app/App.h"
#include "economy/RotaryTableWindow.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/PressGate.h"
#include "engine/ui/UI.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/Circle.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "platform/DataFolder.h"
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/sdl/ScriptTarget.h"
#include "platform/sdl/SdlApp.h"
#include "records/GameManager.h"
#include "scenes/GameScene.h"
#include "shell/SceneNames.h"

namespace {

using bench::ChildResult;
using bench::FrameStats;
using bench::MonotonicNs;
using bench::RunChild;
using bench::Summarise;

constexpr int kDefaultFrames = 240;
constexpr int kPageTurnEvery = 30;
constexpr int kSteadyAfter = 10;  // frames into a screen before its mallocs count
constexpr int kLateStage = 45;
constexpr int kThrowEvery = 20;
constexpr double kWarmUpSeconds = 3.0;
constexpr float kVideoSeconds = 1.0f;
constexpr int kTapWait = 180;
constexpr int kMaxThrowFrames = 30;  // a throw not seen moving by then counts as this many

struct Screen {
  std::string name;
  std::vector<double> ms;
  std::vector<int> quads;
  std::vector<double> mallocs;  // per steady frame
  int framesIn = 0;             // since the screen last began
  bool shot = false;
};

// ---- The game ----------------------------------------------------------------------------

class Driver {
 public:
  Driver(engine::Engine& engine, platform::sdl::SdlApp& app, int64_t startNs)
      : _engine(engine), _app(app), _startNs(startNs) {}

  double firstFrameMs = 0.0;
  std::string failure;  // the first step that did not happen
  int mostKnives = 0;   // on a log of the late run
  int lateStage = 0;    // the stage the late run started at
  std::string shots;    // a folder for a picture of each screen, 30 frames in; empty for none
  // Per throw: display frames from the press to the first one whose scene data has the knife
  // moved from the hand (1: the frame that read the press drew it moving).
  std::vector<double> throwFrames;

  // One display frame booked to `screen`.
  bool Frame(const std::string& screen) {
    Screen& s = Book(screen);
    if (s.name != _last) s.framesIn = 0;
    _last = s.name;
    auto* scene = _app.scene();
    int64_t rasters = scene ? scene->pictures().rasterised() + scene->texts().rasterised() : 0;
    long long mallocs = bench::MallocCalls();
    auto t0 = std::chrono::steady_clock::now();
    bool running = _app.RunFrame();
    auto t1 = std::chrono::steady_clock::now();
    long long mallocsAfter = bench::MallocCalls();
    if (_frames++ == 0) firstFrameMs = static_cast<double>(MonotonicNs() - _startNs) / 1e6;
    s.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    scene = _app.scene();
    if (scene) s.quads.push_back(scene->lastStats().triangles / 2);
    int64_t rastersAfter = scene ? scene->pictures().rasterised() + scene->texts().rasterised() : 0;
    if (mallocs >= 0 && rastersAfter == rasters && s.framesIn >= kSteadyAfter)
      s.mallocs.push_back(static_cast<double>(mallocsAfter - mallocs));
    ++s.framesIn;
    if (!shots.empty() && s.framesIn == 30 && !s.shot) {
      s.shot = true;
      _app.CapturePng(shots + "/" + s.name + ".png");
    }
    if (_throw) {
      ++_throw->frames;
      Knife* k = _throw->knife.Get();
      if (!k || engine::Vector2::Distance(k->transform().position(), _throw->at) > 1e-4f) {
        throwFrames.push_back(_throw->frames);
        _throw.reset();
      } else if (_throw->frames >= kMaxThrowFrames) {
        throwFrames.push_back(_throw->frames);
        _throw.reset();
      }
    }
    if (Circle* log = Log(); log && screen == "run_full_log")
      mostKnives = std::max(mostKnives, static_cast<int>(log->hitedKnife.size()));
    if (!running && failure.empty()) failure = "the window closed";
    return running;
  }
  bool Frames(const std::string& screen, int n) {
    for (int i = 0; i < n; ++i)
      if (!Frame(screen)) return false;
    return true;
  }
  // Frames booked to `screen` until `done` (checked before each), at most `max`.
  bool Until(const std::string& screen, const std::function<bool()>& done, int max,
             const std::string& what) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      if (!Frame(screen)) return false;
    }
    if (done()) return true;
    if (failure.empty()) failure = what + " (waited " + std::to_string(max) + " frames)";
    return false;
  }
  // A tap on the object a script names @path, through the window's events, once a tap can reach
  // it and no panel's press gate is shut (frames until then go to the screen shown last, at most
  // kTapWait).
  bool Tap(const std::string& path) {
    platform::sdl::TapTarget target =
        platform::sdl::FindTapTarget(platform::sdl::SplitTargetPath(path));
    // A panel that came up unasked takes no tap until it has stood still a moment.
    for (int i = 0; i < kTapWait && (!target.found || engine::PressGate::AnyShut()); ++i) {
      if (!Frame(_last)) return false;
      target = platform::sdl::FindTapTarget(platform::sdl::SplitTargetPath(path));
    }
    if (!target.found) {
      if (failure.empty()) failure = "tap @" + path + ": " + target.error;
      return false;
    }
    SDL_Point at = _app.gameWindow().ScreenToWindow(target.pixels);
    PushPress(at.x, at.y);
    return true;
  }
  static bool Reachable(const std::string& path) {
    return platform::sdl::FindTapTarget(platform::sdl::SplitTargetPath(path)).found;
  }
  // A tap on the play area (a throw), at fractions of the window.
  void TapPlayArea() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_app.window(), &ww, &wh);
    PushPress(ww / 2, static_cast<int>(0.6f * static_cast<float>(wh)));
  }

  static GamePlayManager* Run() { return GamePlayManager::instance.Get(); }
  static Circle* Log() { return Run() ? Run()->CurrentCircle() : nullptr; }
  static bool KnifeReady() {
    Knife* k = Run() ? Run()->CurrentKnife() : nullptr;
    return Log() && k && !k->isFire && std::abs(k->transform().localPosition().y) < 1e-3f &&
           !GameManager::isGameOver;
  }
  static bool Settled() {
    engine::GameObject* fader = engine::GameObject::Find("ScreenFader");
    auto* group = fader ? fader->GetComponent<engine::FadeGroup>() : nullptr;
    return !group || group->alpha <= 0.0f;
  }

  // Aimed throws (clear of the stuck knives) about every kThrowEvery frames, for `frames`
  // frames; stops early when the run ends.
  bool Play(const std::string& screen, int frames) {
    int next = 0;
    for (int i = 0; i < frames; ++i) {
      if (GameManager::isGameOver) return true;
      if (i >= next && KnifeReady() && Run() && _aim.ImpactClear(*Run(), 0.0f)) {
        TapPlayArea();
        if (Knife* k = Run()->CurrentKnife(); k && !_throw)
          _throw = PendingThrow{k, k->transform().position(), 0};
        next = i + kThrowEvery;
      }
      if (!Frame(screen)) return false;
    }
    return true;
  }
  // Throws into a stuck knife (sticking clear ones until there is one to hit) until the run is
  // over.
  bool Lose(const std::string& screen) {
    int next = 0;
    for (int i = 0; i < 3000; ++i) {
      if (GameManager::isGameOver) return true;
      if (i >= next && KnifeReady() && Run()) {
        Circle* log = Log();
        std::optional<float> slack = _aim.ImpactSlack(*Run(), 1.0f / 60.0f);
        bool none = log && log->hitedKnife.empty();
        if (none || (slack && *slack < -0.2f)) {
          TapPlayArea();
          next = i + kThrowEvery;
        }
      }
      if (!Frame(screen)) return false;
    }
    if (failure.empty()) failure = "no throw struck a knife";
    return false;
  }

  const std::vector<Screen>& screens() const { return _screens; }

 private:
  Screen& Book(const std::string& name) {
    for (Screen& s : _screens)
      if (s.name == name) return s;
    _screens.push_back({name, {}, {}, {}, 0, false});
    return _screens.back();
  }
  void PushPress(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = SDL_GetWindowID(_app.window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
  }

  struct PendingThrow {
    engine::Ref<Knife> knife;
    engine::Vector2 at;  // in the hand, when pressed
    int frames = 0;
  };

  engine::Engine& _engine;
  platform::sdl::SdlApp& _app;
  std::optional<PendingThrow> _throw;
  int64_t _startNs;
  int64_t _frames = 0;
  std::vector<Screen> _screens;
  std::string _last;
  AutoPlayer _aim;
};

// The whole walk. False with driver.failure set when a step did not happen.
bool Walk(Driver& d, engine::Engine& engine, int n) {
  using engine::GameObject;
  const auto reach = [](const char* name) { return [name] { return Driver::Reachable(name); }; };
  // Home, once the ad banner is up and nothing fades.
  if (!d.Until(
          "loading", [] { return GameObject::Find("Sponsored banner") && Driver::Settled(); }, 900,
          "the home screen with its banner"))
    return false;
  if (!d.Frames("home", n)) return false;

  // The settings panel and a dialog over it.
  if (!d.Tap("Settings") || !d.Until("settings", reach("ResetProgress"), 120, "settings") ||
      !d.Frames("settings", n))
    return false;
  if (!d.Tap("ResetProgress") || !d.Until("dialog", reach("No"), 120, "the reset dialog") ||
      !d.Frames("dialog", n) || !d.Tap("No") || !d.Frames("dialog", 30))
    return false;
  if (!d.Tap("Close") || !d.Frames("home", 20)) return false;

  // The lucky wheel: at rest, its video, the spin, the prize paid.
  if (!d.Tap("Wheel") || !d.Until("wheel", reach("Go"), 120, "the wheel") || !d.Frames("wheel", n))
    return false;
  auto* wheel = engine::FindObjectOfType<RotaryTableWindow>();
  if (!wheel) {
    d.failure = "no wheel window";
    return false;
  }
  if (!d.Tap("Go") ||
      !d.Until(
          "video", [wheel] { return wheel->isRotare(); }, 1200, "the wheel's spin") ||
      !d.Until(
          "wheel_spin", [wheel] { return !wheel->isRotare(); }, 900, "the spin's end") ||
      !d.Frames("wheel", 120) || !d.Tap("CloseWheel") || !d.Frames("home", 30))
    return false;

  // The gift's payout.
  if (!d.Tap("Gift") ||
      !d.Until(
          "video", [] { return GameObject::Find("GiftBlackScreen") != nullptr; }, 1200,
          "the gift's payout") ||
      !d.Until(
          "gift_payout", [] { return GameObject::Find("GiftBlackScreen") == nullptr; }, 600,
          "the payout's end") ||
      !d.Frames("home", 30))
    return false;

  // The wallet window and the cash-out form.
  if (!d.Tap("Wallet") || !d.Until("wallet", reach("CashOut"), 120, "the wallet window") ||
      !d.Frames("wallet", n) || !d.Tap("CashOut") ||
      !d.Until("cash_out", reach("Cash"), 120, "the cash-out form") || !d.Frames("cash_out", n) ||
      !d.Tap("CloseCashOut") || !d.Frames("wallet", 20) || !d.Tap("CloseWallet") ||
      !d.Frames("home", 20))
    return false;

  // The knife shop and the video shop, at rest and turning pages.
  const auto turnPages = [&d, n](const std::string& screen, const char* next, const char* prev) {
    // An even number of turns, at least two: the shop ends on its first page.
    int turns = std::max(2, (n + kPageTurnEvery - 1) / kPageTurnEvery);
    turns += turns % 2;
    for (int i = 0; i < turns; ++i)
      if (!d.Tap(i % 2 ? prev : next) || !d.Frames(screen, kPageTurnEvery)) return false;
    return true;
  };
  if (!d.Tap("Shop") || !d.Until("knife_shop", reach("PageNext"), 120, "the knife shop") ||
      !d.Frames("knife_shop", n) || !turnPages("knife_shop_pages", "PageNext", "PagePrev"))
    return false;
  if (!d.Tap("KnifeShop/3") || !d.Frames("knife_shop", 5) || !d.Tap("FreeKnife") ||
      !d.Until("video_shop", reach("VideoPageNext"), 300, "the video shop") ||
      !d.Frames("video_shop", n) ||
      !turnPages("video_shop_pages", "VideoPageNext", "VideoPagePrev"))
    return false;
  if (!d.Tap("CloseVideoShop") || !d.Frames("knife_shop", 60) || !d.Tap("CloseShop") ||
      !d.Frames("home", 20))
    return false;

  // A run from stage 1, lost; the continue offer waited out; the game-over view.
  if (!d.Tap("Play") || !d.Until(
                            "loading",
                            [&engine] {
                              return engine.ActiveScene().name() == scenes::kGameScene &&
                                     Driver::KnifeReady() && Driver::Settled();
                            },
                            600, "a run"))
    return false;
  if (!d.Play("run", 2 * n) || !d.Lose("run")) return false;
  GameObject* offer = Driver::Run()->sceneRefs().adsShowView.Get();
  GameObject* over = Driver::Run()->sceneRefs().gameOverView.Get();
  if (!offer || !over) {
    d.failure = "no continue offer or game-over view in the scene";
    return false;
  }
  if (!d.Until(
          "run", [&] { return offer->activeSelf() || over->activeSelf(); }, 300, "the run's end"))
    return false;
  if (offer->activeSelf() &&
      !d.Until(
          "continue_offer", [&] { return over->activeSelf(); }, 900, "the offer's end"))
    return false;
  if (!d.Frames("game_over", n)) return false;

  // Again, from stage 45: the game's own start level for a debug run, set before the new run
  // starts (its Start reads it).
  engine::Ref<GamePlayManager> old = Driver::Run();
  if (!d.Tap("Restart")) return false;
  bool set = false;
  if (!d.Until(
          "sponsored_break",
          [&] {
            GamePlayManager* gm = Driver::Run();
            if (gm && gm != old.Get() && !set) {
              gm->isDebug = true;
              gm->cLevel = kLateStage;
              set = true;
            }
            return set && Driver::KnifeReady() && !GameObject::Find("Sponsored break") &&
                   Driver::Settled();
          },
          1500, "a second run"))
    return false;
  d.lateStage = GameManager::Stage();
  if (!d.Play("run_full_log", 2 * n) || !d.Lose("run_full_log")) return false;
  offer = Driver::Run()->sceneRefs().adsShowView.Get();
  over = Driver::Run()->sceneRefs().gameOverView.Get();
  if (!d.Until(
          "run_full_log", [&] { return offer->activeSelf() || over->activeSelf(); }, 300,
          "the second run's end"))
    return false;
  if (!offer->activeSelf()) {
    d.failure = "no continue offer on the second run (no video ready)";
    return false;
  }
  // The offer taken once it takes taps, its video, and the run going on.
  if (!d.Until(
          "continue_offer",
          [] { return !engine::PressGate::AnyShut() && Driver::Reachable("Watch"); }, 120,
          "the offer taking taps") ||
      !d.Tap("Watch") ||
      !d.Until(
          "video", [&] { return !offer->activeSelf() && Driver::KnifeReady(); }, 1500,
          "the run continued"))
    return false;
  return d.Frames("run_full_log", 60);
}

// A fresh save folder, the store, the pretend ad networks and the seed, as the game's start.
struct GameProcess {
  std::string dataDir;
  bool ok = false;
  GameProcess() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    dataDir =
        (std::filesystem::temp_directory_path() / ("screens_bench_" + std::to_string(::getpid())))
            .string();
    if (auto err = platform::PrepareDataFolder(dataDir)) {
      std::fprintf(stderr, "screens_bench: %s\n", err->c_str());
      return;
    }
    auto store =
        engine::SettingsStore::Open((std::filesystem::path(dataDir) / "settings.sqlite3").string());
    if (!store) return;
    engine::Prefs::Install(std::move(store));
    adsim::AdSimulation::Configure(*adsim::AdsAvailabilityFromName("both"));
    // The pretend videos are no screen of the game's own: a second each keeps the walk short.
    adsim::AdSimulationSettings ads = adsim::AdSimulation::DefaultSettings();
    for (adsim::AdNetworkSettings* net : {&ads.first, &ads.second}) {
      net->rewardedLength = kVideoSeconds;
      net->interstitialLength = kVideoSeconds;
    }
    adsim::AdSimulation::SetDefaultSettings(ads);
    adsim::InstallSimulatedNetworks();
    ads::DataFolder::Set(dataDir);
    engine::Random::Seed(1);
    ok = true;
  }
  ~GameProcess() {
    engine::Prefs::Install(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
};

std::string RendererName(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return r && SDL_GetRendererInfo(r, &info) == 0 ? info.name : "none";
}

int PlayGame(int width, int height, int frames, const std::string& shots, int64_t startNs) {
  GameProcess process;
  if (!process.ok) return 1;
  int rc = 0;
  {
    engine::Engine engine;
    platform::sdl::SdlApp app(bench::GameWindowOptions(width, height));
    if (auto problem = app.Open(engine)) {
      std::fprintf(stderr, "screens_bench: %s\n", problem->c_str());
      return 1;
    }
    app::InstallSound(engine);
    adsim::AdSimulation::ConfigureViewer(adsim::Viewer::WatchesToEnd);
    scenes::RegisterScenes(engine);
    engine.LoadSceneImmediate(scenes::kHomeScene);
    Driver d(engine, app, startNs);
    d.shots = shots;
    bool walked = Walk(d, engine, frames);
    for (const Screen& s : d.screens()) {
      FrameStats f = Summarise(s.ms);
      std::vector<int> q = s.quads;
      std::sort(q.begin(), q.end());
      FrameStats m = Summarise(s.mallocs);
      double mean = 0.0;
      for (double v : s.mallocs)
        mean += v;
      if (!s.mallocs.empty()) mean /= static_cast<double>(s.mallocs.size());
      std::printf(
          "screen: name=%s frames=%zu p50_ms=%.2f p99_ms=%.2f max_ms=%.2f quads=%d "
          "mallocs_p50=%.0f mallocs_mean=%.1f steady_frames=%zu\n",
          s.name.c_str(), s.ms.size(), f.p50, f.p99, f.max, q.empty() ? 0 : q[q.size() / 2],
          s.mallocs.empty() ? -1.0 : m.p50, s.mallocs.empty() ? -1.0 : mean, s.mallocs.size());
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(app.renderer(), &w, &h);
    FrameStats throws = Summarise(d.throwFrames);
    std::printf(
        "play: first_frame_ms=%.1f peak_rss_mb=%.1f late_stage=%d most_knives=%d output=%dx%d "
        "throws=%zu throw_frames_p50=%.0f throw_frames_max=%.0f renderer=%s walked=%d\n",
        d.firstFrameMs, bench::PeakRssMb(), d.lateStage, d.mostKnives, w, h, d.throwFrames.size(),
        throws.p50, throws.max, RendererName(app.renderer()).c_str(), walked ? 1 : 0);
    if (!walked) std::printf("play failed: %s\n", d.failure.c_str());
    std::fflush(stdout);
    engine::AudioBackend::Install(nullptr);
    rc = walked ? 0 : 1;
  }
  return rc;
}

// The home screen at rest, paced as the game's window paces itself; `still`: reduced motion on
// and the gift counting down (see the top).
int IdleGame(int width, int height, double seconds, bool still) {
  GameProcess process;
  if (!process.ok) return 1;
  if (still) {
    GameManager::SetReducedMotion(true);
    GameManager::SetNextGiftTime(engine::WallClock::NowLocalSeconds() + 30.0 * 60.0);
  }
  engine::Engine engine;
  platform::sdl::SdlApp::Options o;
  o.window.width = width;
  o.window.height = height;
  o.backgroundRasters = true;
  platform::sdl::SdlApp app(o);
  if (auto problem = app.Open(engine)) {
    std::fprintf(stderr, "screens_bench: %s\n", problem->c_str());
    return 1;
  }
  app::InstallSound(engine);
  // The synthesised clips and music are start-up work (seconds of every core, on worker
  // threads), not the screen at rest: made before the warm-up.
  if (auto* mixer = dynamic_cast<platform::SdlMixerBackend*>(&engine::AudioBackend::Current()))
    mixer->WaitForBackgroundClips();
  scenes::RegisterScenes(engine);
  engine.LoadSceneImmediate(scenes::kHomeScene);
  int64_t start = MonotonicNs();
  while (static_cast<double>(MonotonicNs() - start) / 1e9 < kWarmUpSeconds)
    if (!app.RunFrame()) return 1;
  int64_t t0 = MonotonicNs();
  double cpu0 = bench::ProcessCpuSeconds();
  int64_t frames = 0;
  int64_t presents0 = app.presents();
  while (static_cast<double>(MonotonicNs() - t0) / 1e9 < seconds) {
    if (!app.RunFrame()) return 1;
    ++frames;
  }
  double wall = static_cast<double>(MonotonicNs() - t0) / 1e9;
  double cpu = bench::ProcessCpuSeconds() - cpu0;
  int quads = app.scene() ? app.scene()->lastStats().triangles / 2 : 0;
  std::printf(
      "idle: cpu_percent=%.1f wall_s=%.2f display_frames=%lld presents=%lld quads=%d "
      "renderer=%s still=%d\n",
      100.0 * cpu / wall, wall, static_cast<long long>(frames),
      static_cast<long long>(app.presents() - presents0), quads,
      RendererName(app.renderer()).c_str(), still ? 1 : 0);
  std::fflush(stdout);
  engine::AudioBackend::Install(nullptr);
  return 0;
}

// ---- The bare SDL program ----------------------------------------------------------------

int PlayBare(int width, int height, int frames, const std::vector<int>& quads, int64_t startNs) {
  bench::BareProgram bare;
  if (const char* problem = bare.Open(width, height)) {
    std::fprintf(stderr, "screens_bench: %s\n", problem);
    return 1;
  }
  double firstFrameMs = 0.0;
  int frame = 0;
  for (size_t i = 0; i < quads.size(); ++i) {
    std::vector<double> ms;
    for (int k = 0; k < frames; ++k, ++frame) {
      auto t0 = std::chrono::steady_clock::now();
      bare.Frame(quads[i], frame);
      auto t1 = std::chrono::steady_clock::now();
      if (frame == 0) firstFrameMs = static_cast<double>(MonotonicNs() - startNs) / 1e6;
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    FrameStats f = Summarise(ms);
    std::printf("bare_screen: index=%zu quads=%d p50_ms=%.2f p99_ms=%.2f max_ms=%.2f\n", i,
                quads[i], f.p50, f.p99, f.max);
  }
  std::printf("bare side: %s; hints %s; renderer %s\n", bench::BareCall(),
              bench::BareHints().c_str(), bare.RendererName().c_str());
  std::printf("bare: first_frame_ms=%.1f peak_rss_mb=%.1f\n", firstFrameMs, bench::PeakRssMb());
  std::fflush(stdout);
  return 0;
}

int IdleBare(int width, int height, int quads, double seconds) {
  bench::BareProgram bare;
  if (const char* problem = bare.Open(width, height)) {
    std::fprintf(stderr, "screens_bench: %s\n", problem);
    return 1;
  }
  const int64_t step = 1000000000LL / 60;
  int64_t next = MonotonicNs();
  int frame = 0;
  auto paced = [&](double s) {
    int64_t until = MonotonicNs() + static_cast<int64_t>(s * 1e9);
    while (MonotonicNs() < until) {
      bare.Frame(quads, frame++);
      next += step;
      int64_t now = MonotonicNs();
      if (next > now)
        std::this_thread::sleep_for(std::chrono::nanoseconds(next - now));
      else
        next = now;
    }
  };
  paced(kWarmUpSeconds);
  int64_t t0 = MonotonicNs();
  double cpu0 = bench::ProcessCpuSeconds();
  int frames0 = frame;
  paced(seconds);
  double wall = static_cast<double>(MonotonicNs() - t0) / 1e9;
  double cpu = bench::ProcessCpuSeconds() - cpu0;
  std::printf("idle_bare: cpu_percent=%.1f wall_s=%.2f display_frames=%d quads=%d renderer=%s\n",
              100.0 * cpu / wall, wall, frame - frames0, quads, bare.RendererName().c_str());
  std::fflush(stdout);
  return 0;
}

// ---- The parent --------------------------------------------------------------------------

std::string Join(const std::vector<int>& v) {
  std::string s;
  for (int x : v)
    s += (s.empty() ? "" : ",") + std::to_string(x);
  return s;
}

int Parent(int frames, double idle, const std::vector<std::string>& sizes) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::printf("screens_bench: %d frames a screen at rest, video driver %s, malloc count %s\n",
              frames, std::getenv("SDL_VIDEODRIVER"),
              std::getenv("LD_PRELOAD") ? "preloaded" : "off");
  std::vector<std::string> summary;
  int rc = 0;
  for (const std::string& size : sizes) {
    ChildResult game = RunChild({"--play", size, "--frames", std::to_string(frames)}, "play");
    for (const std::string& l : game.lines)
      if (l.rfind("play", 0) == 0) std::printf("  %s game: %s\n", size.c_str(), l.c_str());
    if (!game.ok) {
      std::printf("  %s game did not finish: %s\n", size.c_str(), game.how.c_str());
      rc = 1;
      continue;
    }
    std::vector<std::pair<std::string, std::map<std::string, double>>> screens;
    std::vector<int> quads;
    for (const std::string& l : game.lines) {
      if (l.rfind("screen: ", 0) != 0) continue;
      std::string name = l.substr(l.find("name=") + 5);
      name = name.substr(0, name.find(' '));
      screens.emplace_back(name, bench::ParseValues(l.substr(8)));
      quads.push_back(std::max(1, static_cast<int>(screens.back().second["quads"])));
    }
    ChildResult bare = RunChild(
        {"--bare", size, "--frames", std::to_string(frames), "--quads", Join(quads)}, "bare");
    std::vector<std::map<std::string, double>> bareScreens;
    for (const std::string& l : bare.lines) {
      if (l.rfind("bare_screen: ", 0) == 0) bareScreens.push_back(bench::ParseValues(l.substr(13)));
      if (l.rfind("bare side: ", 0) == 0) std::printf("  %s %s\n", size.c_str(), l.c_str());
    }
    if (!bare.ok) {
      std::printf("  %s bare program did not finish: %s\n", size.c_str(), bare.how.c_str());
      rc = 1;
    }
    std::printf("  %s %-18s %6s %8s %8s %8s %6s %8s %8s %9s %9s\n", size.c_str(), "screen",
                "frames", "p50_ms", "p99_ms", "max_ms", "quads", "bare_p50", "bare_p99",
                "mallocs50", "mallocs_av");
    for (size_t i = 0; i < screens.size(); ++i) {
      auto& v = screens[i].second;
      std::map<std::string, double> b =
          i < bareScreens.size() ? bareScreens[i] : std::map<std::string, double>{};
      std::printf("  %s %-18s %6.0f %8.2f %8.2f %8.2f %6.0f %8.2f %8.2f %9.0f %9.1f\n",
                  size.c_str(), screens[i].first.c_str(), v["frames"], v["p50_ms"], v["p99_ms"],
                  v["max_ms"], v["quads"], b["p50_ms"], b["p99_ms"], v["mallocs_p50"],
                  v["mallocs_mean"]);
      char line[512];
      std::snprintf(line, sizeof line,
                    "screens_bench: size=%s screen=%s frames=%.0f p50_ms=%.2f p99_ms=%.2f "
                    "max_ms=%.2f quads=%.0f bare_p50_ms=%.2f bare_p99_ms=%.2f bare_max_ms=%.2f "
                    "mallocs_p50=%.0f mallocs_mean=%.1f",
                    size.c_str(), screens[i].first.c_str(), v["frames"], v["p50_ms"], v["p99_ms"],
                    v["max_ms"], v["quads"], b["p50_ms"], b["p99_ms"], b["max_ms"],
                    v["mallocs_p50"], v["mallocs_mean"]);
      summary.push_back(line);
    }
    std::string renderer = "none";
    if (auto at = game.line.find("renderer="); at != std::string::npos)
      renderer = game.line.substr(at + 9, game.line.find(' ', at) - at - 9);
    char line[512];
    std::snprintf(line, sizeof line,
                  "screens_bench: size=%s screen=window renderer=%s first_frame_ms=%.1f "
                  "bare_first_frame_ms=%.1f peak_rss_mb=%.1f bare_peak_rss_mb=%.1f late_stage=%.0f "
                  "most_knives=%.0f throw_frames_p50=%.0f throw_frames_max=%.0f",
                  size.c_str(), renderer.c_str(), game.values["first_frame_ms"],
                  bare.values["first_frame_ms"], game.values["peak_rss_mb"],
                  bare.values["peak_rss_mb"], game.values["late_stage"], game.values["most_knives"],
                  game.values["throw_frames_p50"], game.values["throw_frames_max"]);
    summary.push_back(line);
    if (idle > 0.0) {
      std::string secs = std::to_string(idle);
      ChildResult g = RunChild({"--idle-play", size, "--seconds", secs}, "idle");
      int homeQuads = 1;
      for (auto& [name, v] : screens)
        if (name == "home") homeQuads = std::max(1, static_cast<int>(v["quads"]));
      ChildResult b =
          RunChild({"--idle-bare", size, "--seconds", secs, "--quads", std::to_string(homeQuads)},
                   "idle_bare");
      std::printf("  %s idle game: %s\n  %s idle bare: %s\n", size.c_str(),
                  g.line.empty() ? g.how.c_str() : g.line.c_str(), size.c_str(),
                  b.line.empty() ? b.how.c_str() : b.line.c_str());
      if (!g.ok || !b.ok) rc = 1;
      std::snprintf(line, sizeof line,
                    "screens_bench: size=%s screen=idle cpu_percent=%.1f bare_cpu_percent=%.1f "
                    "presents=%.0f seconds=%.1f",
                    size.c_str(), g.values["cpu_percent"], b.values["cpu_percent"],
                    g.values["presents"], idle);
      summary.push_back(line);
      ChildResult still = RunChild({"--idle-play", size, "--seconds", secs, "--still"}, "idle");
      std::printf("  %s idle game, still: %s\n", size.c_str(),
                  still.line.empty() ? still.how.c_str() : still.line.c_str());
      if (!still.ok) rc = 1;
      std::snprintf(line, sizeof line,
                    "screens_bench: size=%s screen=idle_still cpu_percent=%.1f presents=%.0f "
                    "seconds=%.1f",
                    size.c_str(), still.values["cpu_percent"], still.values["presents"], idle);
      summary.push_back(line);
    }
  }
  for (const std::string& s : summary)
    std::printf("%s\n", s.c_str());
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = kDefaultFrames;
  double idle = 0.0, seconds = 10.0;
  int64_t start = MonotonicNs();
  std::string play, bare, idlePlay, idleBare, shots;
  bool idleStill = false;
  std::vector<int> quads;
  std::vector<std::string> sizes{"540x960", "1080x1920", "2160x3840"};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--frames" && more) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--sizes" && more) {
      sizes.clear();
      std::stringstream ss(argv[++i]);
      for (std::string s; std::getline(ss, s, ',');)
        if (!s.empty()) sizes.push_back(s);
    } else if (a == "--idle" && more) {
      idle = std::atof(argv[++i]);
    } else if (a == "--seconds" && more) {
      seconds = std::atof(argv[++i]);
    } else if (a == "--play" && more) {
      play = argv[++i];
    } else if (a == "--bare" && more) {
      bare = argv[++i];
    } else if (a == "--still") {
      idleStill = true;
    } else if (a == "--idle-play" && more) {
      idlePlay = argv[++i];
    } else if (a == "--idle-bare" && more) {
      idleBare = argv[++i];
    } else if (a == "--quads" && more) {
      std::stringstream ss(argv[++i]);
      for (std::string s; std::getline(ss, s, ',');)
        quads.push_back(std::atoi(s.c_str()));
    } else if (a == "--shots" && more) {
      shots = argv[++i];
    } else if (a == "--start" && more) {
      start = std::atoll(argv[++i]);
    } else {
      std::fprintf(
          stderr,
          "usage: screens_bench [--sizes WxH,WxH] [--frames N] [--idle SECONDS]\n"
          "       screens_bench --play WxH [--frames N] [--shots DIR]   (the game alone)\n");
      return 2;
    }
  }
  int w = 0, h = 0;
  if (!play.empty()) return bench::ParseSize(play, w, h) ? PlayGame(w, h, frames, shots, start) : 2;
  if (!bare.empty()) return bench::ParseSize(bare, w, h) ? PlayBare(w, h, frames, quads, start) : 2;
  if (!idlePlay.empty())
    return bench::ParseSize(idlePlay, w, h) ? IdleGame(w, h, seconds, idleStill) : 2;
  if (!idleBare.empty())
    return bench::ParseSize(idleBare, w, h) && !quads.empty() ? IdleBare(w, h, quads[0], seconds)
                                                              : 2;
  for (const std::string& s : sizes)
    if (!bench::ParseSize(s, w, h)) {
      std::fprintf(stderr, "screens_bench: not a size: %s\n", s.c_str());
      return 2;
    }
  return Parent(frames, idle, sizes);
}
