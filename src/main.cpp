// The command line and the application loop.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "ads/DataFolder.h"
#include "ads/GTil.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ScreenCapture.h"
#include "engine/SettingsStore.h"
#include "platform/DataFolder.h"
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlCapture.h"
#include "scenes/AutoplayRun.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"

#ifndef TS_VERSION
#define TS_VERSION "0.0.0"
#endif

namespace {

struct Options {
  std::string dataDir;
  uint64_t seed = 0;
  bool seedGiven = false;
  bool headless = false;
  long frames = -1;  // < 0: until stopped
  bool autoplay = false;
  int stages = 0;
  std::string remoteHost;
  std::string ads = "both";
  std::string script;
  int width = 540;
  int height = 960;
  bool fullscreen = false;
};

void InstallSound() {
  auto audio = platform::SdlMixerBackend::Open();
  if (!audio) return;  // the reason is logged; the game plays silently
  const GameClips& c = GameClips::Get();
  // The effects are made now so the first throw does not wait for them; the music loop (the
  // longest to make, and nothing starts it yet) is made when first played.
  for (const auto& clip : {c.throwKnife, c.woodHit, c.lastHit, c.knifeHit, c.appleHit, c.button,
                           c.tick, c.bossStart, c.bossEnd, c.unlock, c.gift})
    audio->Preload(*clip);
  engine::AudioBackend::Install(std::move(audio));
}

// Plays in a window: the home screen first.
int RunWindowed(engine::Engine& engine, const Options& opt) {
  platform::sdl::SdlApp::Options o;
  o.width = opt.width;
  o.height = opt.height;
  o.fullscreen = opt.fullscreen;
  o.scriptPath = opt.script;
  platform::sdl::SdlApp app(o);
  if (auto problem = app.Open(engine)) {
    std::fprintf(stderr, "timberstrike: %s\n", problem->c_str());
    return 1;
  }
  InstallSound();
  engine::ScreenCapture::Install(std::make_unique<platform::sdl::SdlCapture>(app));
  adnet::AdSimulation::ConfigureViewer(adnet::Viewer::Person);
  scenes::RegisterScenes(engine);
  engine.LoadSceneImmediate(scenes::kHomeScene);
  int rc = app.Run(engine);
  engine::ScreenCapture::Install(nullptr);
  engine::AudioBackend::Install(nullptr);
  return rc;
}

// An autoplay run stops here even if the bot never loses: about an hour of play.
constexpr int64_t kAutoplayFrameLimit = 60LL * 60 * 60;

std::atomic<bool> g_stop{false};

void OnSignal(int) {
  g_stop = true;
}

// Runs the simulation without a window. With a frame count it runs as fast as it can; without one
// it keeps real time until interrupted.
int RunHeadless(engine::Engine& engine, const Options& opt) {
  scenes::RegisterScenes(engine);
  if (opt.autoplay) {
    int64_t limit = opt.frames >= 0 ? opt.frames : kAutoplayFrameLimit;
    scenes::RunReport report = scenes::PlayAutoplayRun(engine, opt.stages, limit);
    std::printf("%s\n", report.Line().c_str());
    return 0;
  }
  engine.LoadSceneImmediate(scenes::kGameScene);
  if (opt.frames >= 0) {
    for (long i = 0; i < opt.frames && !g_stop; ++i)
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

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  CLI::App app{"Timber Strike: throw knives into a turning log, stage after stage."};
  app.set_version_flag("--version", std::string("timberstrike ") + TS_VERSION);
  app.add_option("--data-dir", opt.dataDir, "Folder for the save data")
      ->default_str(platform::DefaultDataFolder());
  app.add_option("--seed", opt.seed, "Seed of the random source (same seed, same run)");
  app.add_flag("--headless", opt.headless, "Run without a window");
  app.add_option("--remote-host", opt.remoteHost,
                 "Web server of the remote value file, HOST[:PORT] (plain HTTP); none: no fetch")
      ->check([](const std::string& h) {
        return GTil::IsValidHost(h) ? std::string() : std::string("expected HOST[:PORT]");
      });
  app.add_option("--ads", opt.ads, "Which pretend ad networks have videos")
      ->check(CLI::IsMember({"both", "first", "second", "none"}));
  app.add_flag("--autoplay", opt.autoplay, "Let the bot play the run (headless)");
  app.add_option("--script", opt.script,
                 "Play timed input and screenshots from FILE (lines like \"at 120 tap 0.5 0.6\")");
  app.add_option("--width", opt.width, "Window width in points")->check(CLI::Range(120, 8192));
  app.add_option("--height", opt.height, "Window height in points")->check(CLI::Range(120, 8192));
  app.add_flag("--fullscreen", opt.fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_option("--stages", opt.stages, "With --autoplay: stop once this stage is reached")
      ->check(CLI::Range(1, 1000000));
  app.add_option("--frames", opt.frames, "Run this many fixed frames (1/60 s each), then exit")
      ->check(CLI::Range(0L, 1000000000000L));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "timberstrike: %s\nRun with --help to see the options.\n", e.what());
    return 2;
  }
  opt.seedGiven = app.count("--seed") > 0;

  if (opt.dataDir.empty()) opt.dataDir = platform::DefaultDataFolder();
  if (auto err = platform::PrepareDataFolder(opt.dataDir)) {
    std::fprintf(stderr, "timberstrike: %s\n", err->c_str());
    return 1;
  }
  auto store = engine::SettingsStore::Open(
      (std::filesystem::path(opt.dataDir) / "settings.sqlite3").string());
  if (!store) {
    std::fprintf(stderr, "timberstrike: cannot open the settings store in %s\n",
                 opt.dataDir.c_str());
    return 1;
  }
  engine::Prefs::Install(std::move(store));
  GTil::SetHost(opt.remoteHost);
  adnet::AdSimulation::Configure(*adnet::AdsAvailabilityFromName(opt.ads));
  ads::DataFolder::Set(opt.dataDir);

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
  int rc;
  {
    engine::Engine engine;
    rc = opt.headless ? RunHeadless(engine, opt) : RunWindowed(engine, opt);
  }
  engine::Prefs::Flush();
  return rc;
}
