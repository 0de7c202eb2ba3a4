#include "app/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ads/AndroidBridge.h"
#include "ads/DataFolder.h"
#include "ads/GTil.h"
#include "app/AssetFolder.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ports/HostActivity.h"
#include "engine/ports/HttpClient.h"
#include "engine/ports/ScreenCapture.h"
#include "engine/store/SettingsStore.h"
#include "platform/DataFolder.h"
#include "platform/DesktopHostActivity.h"
#if !defined(__EMSCRIPTEN__)
#include "platform/HttpGet.h"
#endif
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlCapture.h"
#include "platform/sdl/WindowPlacement.h"
#include "scenes/AutoplayRun.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"
#include "scenes/Replays.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "app/WebProbe.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/WebPage.h"
#endif

#ifndef TS_VERSION
#define TS_VERSION "0.0.0"
#endif

namespace app {

namespace {

// An autoplay run stops here even if the bot never loses: about an hour of play.
constexpr int64_t kAutoplayFrameLimit = 60LL * 60 * 60;

std::atomic<bool> g_stop{false};
// Whether this run's loop watches g_stop (headless); otherwise SIGTERM ends it.
std::atomic<bool> g_stopWatched{false};

void OnSignal(int) {
  g_stop = true;
}

// SIGHUP, SIGQUIT, SIGUSR1 and SIGALRM end the game the way SIGTERM does: the headless loop sees
// the flag; otherwise the signal is passed on as SIGTERM, which SDL's own handler turns into the
// window's quit event (and which, before a window or in an autoplay run, ends the process).
void OnEndSignal(int) {
  g_stop = true;
  if (!g_stopWatched) std::raise(SIGTERM);
}

void InstallEndSignals() {
  for (int sig : {SIGHUP, SIGQUIT, SIGUSR1, SIGALRM})
    std::signal(sig, OnEndSignal);
  // A closed pipe (a log piped into a pager that quit) is a failed write, never the end.
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

// Every clip of the game is made on a worker thread, so the first frame does not wait for them;
// each frame hands the finished ones to the mixer. Without a device the reason is logged and the
// game plays silently.
int InstallSound(engine::Engine& engine) {
  auto audio = platform::SdlMixerBackend::Open();
  if (!audio) return 0;
  const GameClips& c = GameClips::Get();
  // The button first (the first sound a player can hear), then the home screen's music, then the
  // run's effects, then the run's and the boss's music (each piece takes about a second).
  std::vector<engine::AudioClip> clips;
  for (const auto& clip :
       {c.button, c.musicHome, c.throwKnife, c.woodHit, c.knifeHit, c.appleHit, c.lastHit, c.tick,
        c.bossStart, c.bossEnd, c.unlock, c.gift, c.achievement, c.musicRun, c.musicBoss})
    clips.push_back(*clip);
  audio->MakeInBackground(std::move(clips));
  platform::SdlMixerBackend* mixer = audio.get();
  engine::AudioBackend::Install(std::move(audio));
  return engine.AddFrameHook(engine::FramePhase::EndOfFrame,
                             [mixer] { mixer->TakeFinishedClips(); });
}

namespace {

// With TS_STORE_JOURNAL set, every store write is journalled to that file before and after its
// commit ("W" and "A" lines: key and value in hex), each line one append, so a killed game leaves
// a journal that says which writes it had acknowledged (scripts/kill-test.sh reads it).
void JournalWrites(engine::SettingsStore& store, const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::fprintf(stderr, "timberstrike: cannot open the store journal %s\n", path);
    return;
  }
  store.SetWriteObserver([fd](std::string_view key, std::string_view value, bool committed) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line = committed ? "A\t" : "W\t";
    for (std::string_view part : {key, value}) {
      for (unsigned char c : part) {
        line += kHex[c >> 4];
        line += kHex[c & 15];
      }
      line += '\t';
    }
    line.back() = '\n';
    [[maybe_unused]] ssize_t n = ::write(fd, line.data(), line.size());
  });
}

}  // namespace

int RunWindowed(engine::Engine& engine, const Options& opt, const std::optional<Replay>& replay) {
  platform::sdl::SdlApp::Options o;
  o.window.width = opt.width;
  o.window.height = opt.height;
  o.window.fullscreen = opt.fullscreen;
  o.scriptPath = opt.script;
  o.backgroundRasters = true;
  o.maxTicks = opt.frames;
#ifndef __EMSCRIPTEN__
  // The window comes back where the player left it with this save folder.
  platform::sdl::RestorePlacement(o.window, opt.sizeGiven);
#endif
  platform::sdl::SdlApp window(o);
  if (auto problem = window.Open(engine)) {
    std::fprintf(stderr, "timberstrike: %s\n", problem->c_str());
    return 1;
  }
  const int soundHook = InstallSound(engine);
  engine::ScreenCapture::Install(std::make_unique<platform::sdl::SdlCapture>(window));
  adsim::AdSimulation::ConfigureViewer(adsim::Viewer::Person);
  scenes::RegisterScenes(engine);
  // Runs from Play are taped; a replay given plays first, then the home screen follows.
  scenes::SetReplayFolder((std::filesystem::path(opt.dataDir) / "replays").string());
  if (replay) scenes::PlayReplayNext(*replay);
  engine.LoadSceneImmediate(replay ? scenes::kGameScene : scenes::kHomeScene);
  int rc = window.Run(engine);
#ifndef __EMSCRIPTEN__
  platform::sdl::RememberPlacement(window.gameWindow());
#endif
  engine::ScreenCapture::Install(nullptr);
  if (soundHook) engine.RemoveFrameHook(soundHook);
  engine::AudioBackend::Install(nullptr);
  return rc;
}

#if defined(__EMSCRIPTEN__)
namespace {

// The browser's screenshot: written into the page's file system as on the desktop, then handed
// to the player (a share sheet or a download).
class OfferedCapture final : public engine::ScreenCapture {
 public:
  explicit OfferedCapture(platform::sdl::SdlApp& app) : _capture(app) {}
  bool CapturePng(const std::string& path) override {
    if (!_capture.CapturePng(path)) return false;
    std::string name = std::filesystem::path(path).filename().string();
    if (const size_t partial = name.find(".partial."); partial != std::string::npos)
      name.erase(partial, std::string(".partial").size());
    platform::web::OfferFile(path, name);
    return true;
  }

 private:
  platform::sdl::SdlCapture _capture;
};

// What the page keeps between display frames: the browser calls Frame once per animation frame
// and the stack of RunInBrowser is long gone by then.
struct BrowserGame {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<platform::sdl::SdlApp> window;
  int soundHook = 0;
};

void Frame(void* arg) {
  auto* game = static_cast<BrowserGame*>(arg);
  const double start = emscripten_get_now();
  const bool running = game->window->RunFrame();
  RecordFrame(start, emscripten_get_now());
  if (!running) {
    // A script's quit (tests): the page stays, the game stops.
    emscripten_cancel_main_loop();
    engine::Prefs::Flush();
    platform::web::PersistSaveFolder();
  }
}

}  // namespace

int RunInBrowser(const Options& opt) {
  // Lives as long as the page.
  auto* game = new BrowserGame;
  game->engine = std::make_unique<engine::Engine>();
  engine::Engine& engine = *game->engine;
  platform::sdl::SdlApp::Options o;
  o.window.width = opt.width;
  o.window.height = opt.height;
  o.scriptPath = opt.script;
  // Without threads the pictures made ahead are made between frames (PictureCache::Worker).
  o.backgroundRasters = true;
  o.maxTicks = opt.frames;
  // The browser paces the frames (requestAnimationFrame); sleeping would freeze the page.
  o.unpaced = true;
  game->window = std::make_unique<platform::sdl::SdlApp>(o);
  if (auto problem = game->window->Open(engine)) {
    engine::Log::Error(*problem);
    return 1;
  }
  game->soundHook = InstallSound(engine);
  engine::ScreenCapture::Install(std::make_unique<OfferedCapture>(*game->window));
  adsim::AdSimulation::ConfigureViewer(adsim::Viewer::Person);
  scenes::RegisterScenes(engine);
  scenes::SetReplayFolder((std::filesystem::path(opt.dataDir) / "replays").string());
  // A replay kept reaches IndexedDB as a store write does.
  scenes::SetReplaysChanged([] { platform::web::PersistSaveFolder(); });
  engine.LoadSceneImmediate(scenes::kHomeScene);
  if (std::optional<int> failed = game->window->Start(engine)) return *failed;
  SetProbeWindow(game->window.get());
  emscripten_set_main_loop_arg(&Frame, game, 0, 0);
  return 0;
}
#endif

int RunAutoplay(engine::Engine& engine, const Options& opt) {
  scenes::RegisterScenes(engine);
  int64_t limit = opt.frames >= 0 ? opt.frames : kAutoplayFrameLimit;
  // Without --stages the bot plays on until the run ends (or the frame limit).
  const int stages = opt.stages > 0 ? opt.stages : std::numeric_limits<int>::max();
  scenes::RunReport report = scenes::PlayAutoplayRun(engine, stages, limit);
  std::printf("%s\n", report.Line().c_str());
  return 0;
}

// A replay headless: its result line on the output, status 0 when it equals the recorded one.
int RunReplay(engine::Engine& engine, const Replay& replay) {
  scenes::RegisterScenes(engine);
  // A run that has not ended a minute after the recorded end never will.
  const int64_t limit = std::min<int64_t>(replay.endFrame + 60 * 60, kAutoplayFrameLimit * 24);
  scenes::RunReport report = scenes::PlayReplayHeadless(engine, replay, limit);
  std::printf("%s\n", report.Line().c_str());
  if (report.Line() != replay.result || report.frames != replay.endFrame) {
    std::fprintf(stderr,
                 "timberstrike: the replay did not play as it was recorded (recorded: %s, at run "
                 "frame %lld)\n",
                 replay.result.c_str(), static_cast<long long>(replay.endFrame));
    return 1;
  }
  return 0;
}

int RunHeadless(engine::Engine& engine, const Options& opt) {
  scenes::RegisterScenes(engine);
  engine.LoadSceneImmediate(scenes::kGameScene);
  // With a frame count as fast as it can; without one in real time until interrupted.
  if (opt.frames >= 0) {
    for (int64_t i = 0; i < opt.frames && !g_stop; ++i)
      engine.Tick();
    return 0;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  auto next = std::chrono::steady_clock::now();
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(engine::kFixedStep));
  while (!g_stop) {
    engine.Tick();
    next += step;
    std::this_thread::sleep_until(next);
  }
  return 0;
}

int Run(const Options& options) {
  Options opt = options;
  bool envRefused = false;
  const char* envLevel = std::getenv("TS_LOG_LEVEL");
  engine::Log::SetConsoleLevel(ChooseLogLevel(opt.logLevel, envLevel, &envRefused));
  if (envRefused)
    engine::Log::Warning(std::string("TS_LOG_LEVEL=") + envLevel +
                         " names no log level (error, warning, info, debug); using warning");
  if (auto problem = UseAssetFolder()) {
    std::fprintf(stderr, "timberstrike: %s\n", problem->c_str());
    return 1;
  }
#if defined(__EMSCRIPTEN__)
  // The page's save folder, kept in IndexedDB; only one tab plays it (the page holds a lock).
  opt.dataDir = platform::web::kSaveFolder;
#endif
  // The headless loop (not an autoplay run) watches the flag from the start.
  g_stopWatched = opt.headless && !opt.autoplay;
  InstallEndSignals();
  if (opt.dataDir.empty()) opt.dataDir = platform::DefaultDataFolder();
  if (auto err = platform::PrepareDataFolder(opt.dataDir)) {
    std::fprintf(stderr, "timberstrike: %s\n", err->c_str());
    return 1;
  }
  const std::string storePath = (std::filesystem::path(opt.dataDir) / "settings.sqlite3").string();
  std::string lockError;
  auto lock = platform::DataFolderLock::Acquire(opt.dataDir, &lockError, storePath);
  if (!lock) {
    std::fprintf(stderr, "timberstrike: %s\n", lockError.c_str());
    return 1;
  }
  // Checked before a window opens: a game without a log or a knife cannot play a run.
  if (!ContentPlayable()) {
    std::fprintf(stderr,
                 "timberstrike: the game's content cannot play a run (see the lines above)\n");
    return 1;
  }
  scenes::SetGameVersion(TS_VERSION);
  std::optional<Replay> replay;
  if (!opt.replay.empty()) {
    auto loaded = scenes::LoadReplay(opt.replay);
    if (auto* reason = std::get_if<std::string>(&loaded)) {
      std::fprintf(stderr, "timberstrike: %s: %s\n", opt.replay.c_str(), reason->c_str());
      return 2;
    }
    replay = std::get<Replay>(std::move(loaded));
  }
  auto store = engine::SettingsStore::Open(storePath);
  if (!store) {
    std::fprintf(stderr, "timberstrike: cannot open the settings store in %s\n",
                 opt.dataDir.c_str());
    return 1;
  }
  if (const char* journal = std::getenv("TS_STORE_JOURNAL"); journal && *journal)
    JournalWrites(*store, journal);
#if defined(__EMSCRIPTEN__)
  // Each acknowledged write reaches IndexedDB: the page writes the folder out after it.
  store->SetWriteObserver([](std::string_view, std::string_view, bool committed) {
    if (committed) platform::web::PersistSaveFolder();
  });
#endif
  engine::Prefs::Install(std::move(store));
  GTil::SetHost(opt.remoteHost);
  adsim::AdSimulation::Configure(*adsim::AdsAvailabilityFromName(opt.ads));
  ads::DataFolder::Set(opt.dataDir);
  adsim::InstallSimulatedNetworks();
#if defined(__EMSCRIPTEN__)
  engine::HttpClient::Install(
      std::make_unique<platform::web::FetchHttpClient>(platform::web::PageOrigin()));
#else
  engine::HttpClient::Install(std::make_unique<platform::CurlHttpClient>());
#endif
  engine::HostActivity::Install(
      std::make_unique<platform::DesktopHostActivity>(ads::AndroidBridge::SendMessage));

  uint64_t seed =
      opt.seedGiven
          ? opt.seed
          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::Seed(seed);

  if (opt.autoplay) opt.headless = true;
  if (!opt.headless) {
    if (auto problem = platform::sdl::DisplayProblem()) {
      std::fprintf(stderr, "timberstrike: %s\n", problem->c_str());
      return 1;
    }
  }
#if defined(__EMSCRIPTEN__)
  if (!opt.headless) return RunInBrowser(opt);
#endif
  int rc;
  {
    engine::Engine engine;
    rc = opt.autoplay             ? RunAutoplay(engine, opt)
         : opt.headless && replay ? RunReplay(engine, *replay)
         : opt.headless           ? RunHeadless(engine, opt)
                                  : RunWindowed(engine, opt, replay);
  }
  engine::Prefs::Flush();
  // Closed here, while the log still works: a store whose folder went is written back as it
  // closes, and says so.
  engine::Prefs::Install(nullptr);
  return rc;
}

}  // namespace app
