// Frame times of the windowed game in a busy run, next to a bare SDL program drawing the same
// number of quads.
//
//   build/bench/frame_bench [--frames N] [--sizes 540x960,1080x1920] [--slow MS]
//
// For each window size it starts two child processes of its own binary (so each has its own peak
// memory), on SDL's offscreen video driver and the dummy sound driver unless the environment
// says otherwise:
//   - the game: home screen, Play, then a throw every 20 frames through the window's own input
//     path (a tap on the play area), when the bot's aim check says the throw will stick (at the
//     first clear frame from then on), so stages clear with the background ring, coins, chips
//     and the HUD; a lost run is declined and restarted. One fixed frame per display frame,
//     unpaced; every RunFrame is timed on the main thread.
//   - the bare program (bench/BenchSupport.h): SDL_Init, a window and renderer like the game's
//     under the game's hints, the game's pictures rasterised once at their drawn size, then the
//     same number of quads per frame as the game's median frame (a background, a turning log with
//     knives, HUD icons and text, the rest small chips), each with SDL_RenderCopyExF at nearest
//     sampling, and a present. Its call and hints are printed ("bare side: ...").
// Time to first frame is from the parent starting the child to the child's first present.
// With --slow, the game prints every frame that took longer than MS milliseconds (on stderr).
// The last lines, one per size:
//   frame_bench: size=540x960 p50_ms=.. p99_ms=.. max_ms=.. peak_rss_mb=.. first_frame_ms=..
//   bare_p50_ms=.. bare_p99_ms=.. bare_first_frame_ms=..
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ads/DataFolder.h"
#include "app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/SettingsStore.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "platform/DataFolder.h"
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlApp.h"
#include "records/GameManager.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"

namespace {

using bench::ChildResult;
using bench::FrameStats;
using bench::MonotonicNs;
using bench::ParseSize;
using bench::PeakRssMb;
using bench::RunChild;
using bench::Summarise;

constexpr int kDefaultFrames = 3600;  // one minute of game frames
// Least gap in frames between two throws. With Play tapped at frame 30, the first throw can come
// at frame 50.
constexpr int kThrowEvery = 20;
constexpr int kPlayFrame = 30;  // the tap on Play
// Frames a ready knife may wait for a clear aim. Forty unclear frames pass and the next one throws
// anyway, so a blocked log can't stall the run.
constexpr int kMaxWaitForClear = 40;

// Pictures and text lines the window's renderer has rasterised so far.
int64_t Rasters(platform::sdl::SdlApp& app) {
  auto* scene = app.scene();
  return scene ? scene->pictures().rasterised() + scene->texts().rasterised() : 0;
}

// ---- The game ----------------------------------------------------------------------------

void PushTap(SDL_Window* window, float fx, float fy) {
  // fx and fy are fractions of the window from its top-left corner, so one tap fits every size:
  // (0.5, 0.73) in a 540x960 window lands on pixel (270, 700).
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  // Press and release are queued together, ahead of the RunFrame that follows.
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(fx * static_cast<float>(ww));
    e.button.y = static_cast<int>(fy * static_cast<float>(wh));
    SDL_PushEvent(&e);
  }
}

int PlayGame(int width, int height, int frames, double slowMs, int64_t startNs) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  std::error_code ec;
  std::string dataDir =
      (std::filesystem::temp_directory_path() / ("frame_bench_" + std::to_string(::getpid())))
          .string();
  if (auto err = platform::PrepareDataFolder(dataDir)) {
    std::fprintf(stderr, "frame_bench: %s\n", err->c_str());
    return 1;
  }
  auto store =
      engine::SettingsStore::Open((std::filesystem::path(dataDir) / "settings.sqlite3").string());
  if (!store) return 1;
  engine::Prefs::Install(std::move(store));
  adsim::AdSimulation::Configure(*adsim::AdsAvailabilityFromName("both"));
  adsim::InstallSimulatedNetworks();
  ads::DataFolder::Set(dataDir);
  engine::Random::Seed(1);

  int rc = 0;
  {
    engine::Engine engine;
    platform::sdl::SdlApp app(bench::GameWindowOptions(width, height));
    if (auto problem = app.Open(engine)) {
      std::fprintf(stderr, "frame_bench: %s\n", problem->c_str());
      return 1;
    }
    app::InstallSound(engine);  // as the game does: clips and music made on a worker
    adsim::AdSimulation::ConfigureViewer(adsim::Viewer::Person);
    scenes::RegisterScenes(engine);
    engine.LoadSceneImmediate(scenes::kHomeScene);

    std::vector<double> ms;
    std::vector<int> quads;
    std::vector<double> rasterMs;  // frames that rasterised a picture or a text line
    ms.reserve(static_cast<size_t>(frames));
    double firstFrameMs = 0.0;
    bool restart = false;
    int nextThrow = kPlayFrame + kThrowEvery, waited = 0;
    int throws = 0, clears = 0, lost = 0, lastStage = 0;
    AutoPlayer aim;
    for (int frame = 0; frame < frames; ++frame) {
      if (frame == kPlayFrame) PushTap(app.window(), 0.5f, 0.73f);
      GamePlayManager* gm = GamePlayManager::instance.Get();
      if (gm && !gm->onRunEnded) {
        gm->onContinueOffered = [gm] { gm->CancleAdsShow(); };
        gm->onRunEnded = [&restart, &lost] {
          restart = true;
          ++lost;
        };
      }
      if (gm && frame >= nextThrow) {
        Knife* knife = gm->CurrentKnife();
        bool inHand = knife && !knife->isFire &&
                      std::abs(knife->transform().localPosition().y) < 1e-3f &&
                      !GameManager::isGameOver;
        if (inHand && (aim.ImpactClear(*gm, 0.0f) || ++waited > kMaxWaitForClear)) {
          PushTap(app.window(), 0.5f, 0.6f);
          ++throws;
          waited = 0;
          nextThrow = frame + kThrowEvery;
        }
      }
      int64_t rastersBefore = Rasters(app);
      auto t0 = std::chrono::steady_clock::now();
      bool running = app.RunFrame();
      auto t1 = std::chrono::steady_clock::now();
      if (frame == 0) firstFrameMs = static_cast<double>(MonotonicNs() - startNs) / 1e6;
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      if (slowMs > 0.0 && ms.back() > slowMs)
        std::fprintf(stderr, "frame_bench: slow frame %d: %.2f ms, %lld rasters\n", frame,
                     ms.back(), static_cast<long long>(Rasters(app) - rastersBefore));
      if (frame > 0 && Rasters(app) != rastersBefore) rasterMs.push_back(ms.back());
      if (app.scene()) quads.push_back(app.scene()->lastStats().triangles / 2);
      if (!running) break;
      if (GameManager::Stage() > lastStage) {
        if (lastStage > 0) ++clears;
        lastStage = GameManager::Stage();
      }
      if (restart) {
        restart = false;
        lastStage = 0;
        engine.LoadScene(scenes::kGameScene);
      }
    }
    FrameStats s = Summarise(ms);
    std::sort(quads.begin(), quads.end());
    int medianQuads = quads.empty() ? 0 : quads[quads.size() / 2];
    std::printf(
        "play: frames=%zu p50_ms=%.2f p99_ms=%.2f max_ms=%.2f peak_rss_mb=%.1f "
        "first_frame_ms=%.1f quads=%d throws=%d stage_clears=%d lost_runs=%d pictures=%lld "
        "pictures_in_background=%lld "
        "texts=%lld raster_frames=%zu raster_frame_p50_ms=%.2f\n",
        ms.size(), s.p50, s.p99, s.max, PeakRssMb(), firstFrameMs, medianQuads, throws, clears,
        lost, static_cast<long long>(app.scene() ? app.scene()->pictures().rasterised() : 0),
        static_cast<long long>(app.scene() ? app.scene()->pictures().rasterisedInBackground() : 0),
        static_cast<long long>(app.scene() ? app.scene()->texts().rasterised() : 0),
        rasterMs.size(), Summarise(rasterMs).p50);
    std::fflush(stdout);
    engine::AudioBackend::Install(nullptr);
    rc = static_cast<int>(ms.size()) == frames ? 0 : 1;
  }
  engine::Prefs::Install(nullptr);
  std::filesystem::remove_all(dataDir, ec);
  return rc;
}

// ---- The bare SDL program ----------------------------------------------------------------

int PlayBare(int width, int height, int frames, int quads, int64_t startNs) {
  bench::BareProgram bare;
  if (const char* problem = bare.Open(width, height)) {
    std::fprintf(stderr, "frame_bench: %s\n", problem);
    return 1;
  }
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));
  double firstFrameMs = 0.0;
  for (int frame = 0; frame < frames; ++frame) {
    auto t0 = std::chrono::steady_clock::now();
    bare.Frame(quads, frame);
    auto t1 = std::chrono::steady_clock::now();
    if (frame == 0) firstFrameMs = static_cast<double>(MonotonicNs() - startNs) / 1e6;
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  FrameStats s = Summarise(ms);
  std::printf("bare side: %s; hints %s; renderer %s\n", bench::BareCall(),
              bench::BareHints().c_str(), bare.RendererName().c_str());
  std::printf(
      "bare: frames=%zu p50_ms=%.2f p99_ms=%.2f max_ms=%.2f peak_rss_mb=%.1f "
      "first_frame_ms=%.1f quads=%d\n",
      ms.size(), s.p50, s.p99, s.max, PeakRssMb(), firstFrameMs, quads);
  std::fflush(stdout);
  return 0;
}

// ---- The parent --------------------------------------------------------------------------

int Parent(int frames, double slowMs, const std::vector<std::string>& sizes) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::printf("frame_bench: %d frames a run, video driver %s\n", frames,
              std::getenv("SDL_VIDEODRIVER"));
  std::vector<std::string> summary;
  int rc = 0;
  for (const std::string& size : sizes) {
    ChildResult game = RunChild(
        {"--play", size, "--frames", std::to_string(frames), "--slow", std::to_string(slowMs)},
        "play");
    std::printf("  %s game: %s\n", size.c_str(), game.line.empty() ? "-" : game.line.c_str());
    if (!game.ok) {
      std::printf("  %s game did not finish: %s\n", size.c_str(), game.how.c_str());
      summary.push_back("frame_bench: size=" + size + " failed=\"" + game.how + "\"");
      rc = 1;
      continue;
    }
    int quads = static_cast<int>(game.values["quads"]);
    ChildResult bare = RunChild(
        {"--bare", size, "--frames", std::to_string(frames), "--quads", std::to_string(quads)},
        "bare");
    for (const std::string& l : bare.lines)
      if (l.rfind("bare side: ", 0) == 0) std::printf("  %s %s\n", size.c_str(), l.c_str());
    std::printf("  %s bare: %s\n", size.c_str(), bare.line.empty() ? "-" : bare.line.c_str());
    if (!bare.ok) {
      std::printf("  %s bare program did not finish: %s\n", size.c_str(), bare.how.c_str());
      rc = 1;
    }
    char line[512];
    std::snprintf(line, sizeof line,
                  "frame_bench: size=%s p50_ms=%.2f p99_ms=%.2f max_ms=%.2f peak_rss_mb=%.1f "
                  "first_frame_ms=%.1f bare_p50_ms=%.2f bare_p99_ms=%.2f bare_first_frame_ms=%.1f",
                  size.c_str(), game.values["p50_ms"], game.values["p99_ms"], game.values["max_ms"],
                  game.values["peak_rss_mb"], game.values["first_frame_ms"], bare.values["p50_ms"],
                  bare.values["p99_ms"], bare.values["first_frame_ms"]);
    summary.push_back(line);
  }
  for (const std::string& s : summary)
    std::printf("%s\n", s.c_str());
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = kDefaultFrames, quads = 0;
  double slowMs = 0.0;
  int64_t start = MonotonicNs();
  std::string play, bare;
  std::vector<std::string> sizes{"540x960", "1080x1920"};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string next = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--frames" && !next.empty()) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--sizes" && !next.empty()) {
      sizes.clear();
      std::stringstream ss(argv[++i]);
      for (std::string s; std::getline(ss, s, ',');)
        if (!s.empty()) sizes.push_back(s);
    } else if (a == "--play" && !next.empty()) {
      play = argv[++i];
    } else if (a == "--bare" && !next.empty()) {
      bare = argv[++i];
    } else if (a == "--quads" && !next.empty()) {
      quads = std::atoi(argv[++i]);
    } else if (a == "--slow" && !next.empty()) {
      slowMs = std::atof(argv[++i]);
    } else if (a == "--start" && !next.empty()) {
      start = std::atoll(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: frame_bench [--frames N] [--sizes WxH,WxH] [--slow MS]\n");
      return 2;
    }
  }
  int w = 0, h = 0;
  if (!play.empty()) return ParseSize(play, w, h) ? PlayGame(w, h, frames, slowMs, start) : 2;
  if (!bare.empty()) return ParseSize(bare, w, h) ? PlayBare(w, h, frames, quads, start) : 2;
  for (const std::string& s : sizes)
    if (!ParseSize(s, w, h)) {
      std::fprintf(stderr, "frame_bench: not a size: %s\n", s.c_str());
      return 2;
    }
  return Parent(frames, slowMs, sizes);
}
