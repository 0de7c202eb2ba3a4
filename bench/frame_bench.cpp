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
//   - the bare program: SDL_Init, a window and renderer like the game's, the game's pictures
//     rasterised once, then the same number of quads per frame as the game's median frame
//     (a background, a turning log with knives, HUD icons and text, the rest small chips) through
//     SDL_RenderGeometry, and a present.
// Time to first frame is from the parent starting the child to the child's first present.
// With --slow, the game prints every frame that took longer than MS milliseconds (on stderr).
// The last lines, one per size:
//   frame_bench: size=540x960 p50_ms=.. p99_ms=.. max_ms=.. peak_rss_mb=.. first_frame_ms=..
//   bare_first_frame_ms=..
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

constexpr int kDefaultFrames = 3600;  // one minute of game frames
constexpr int kThrowEvery = 20;
constexpr int kPlayFrame = 30;  // the tap on Play
constexpr int kMaxWaitForClear = 40;

int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double PeakRssMb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0.0;
}

struct FrameStats {
  double p50 = 0.0, p99 = 0.0, max = 0.0;
};

FrameStats Summarise(std::vector<double> ms) {
  FrameStats s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(ms.size())));
    return ms[std::clamp<size_t>(i, 1, ms.size()) - 1];
  };
  s.p50 = at(0.50);
  s.p99 = at(0.99);
  s.max = ms.back();
  return s;
}

// Pictures and text lines the window's renderer has rasterised so far.
int64_t Rasters(platform::sdl::SdlApp& app) {
  auto* scene = app.scene();
  return scene ? scene->pictures().rasterised() + scene->texts().rasterised() : 0;
}

bool ParseSize(const std::string& text, int& w, int& h) {
  return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

// ---- The game ----------------------------------------------------------------------------

void PushTap(SDL_Window* window, float fx, float fy) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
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
    platform::sdl::SdlApp::Options o;
    o.window.width = width;
    o.window.height = height;
    o.unpaced = true;
    o.lockstep = true;
    o.backgroundRasters = true;  // as the game's window has it
    platform::sdl::SdlApp app(o);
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

struct BareTexture {
  SDL_Texture* texture = nullptr;
  float w = 0.0f, h = 0.0f;  // drawn size in pixels
};

SDL_Texture* Rasterise(SDL_Renderer* r, const std::string& svgPath, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(svgPath.c_str(), "rb");
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

struct Batch {
  SDL_Texture* texture = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool software = false;
  std::vector<SDL_Vertex> v;
  std::vector<int> i;
  void Quad(float cx, float cy, float w, float h, float deg, SDL_Color c) {
    // As the game's renderer does on the software path: a large upright picture is copied.
    if (software && texture && deg == 0.0f && w * h >= 96.0f * 96.0f) {
      Draw(renderer);
      SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
      SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(texture, c.a);
      SDL_RenderCopyF(renderer, texture, nullptr, &dst);
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      return;
    }
    float rad = deg * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    const float dx[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, dy[4] = {0.5f, 0.5f, -0.5f, -0.5f};
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    int base = static_cast<int>(v.size());
    for (int k = 0; k < 4; ++k) {
      float x = dx[k] * w, y = dy[k] * h;
      v.push_back({{cx + x * cs - y * sn, cy + x * sn + y * cs}, c, uv[k]});
    }
    for (int k : {0, 1, 2, 0, 2, 3})
      i.push_back(base + k);
  }
  void Draw(SDL_Renderer* r) {
    if (!i.empty())
      SDL_RenderGeometry(r, texture, v.data(), static_cast<int>(v.size()), i.data(),
                         static_cast<int>(i.size()));
    v.clear();
    i.clear();
  }
};

int PlayBare(int width, int height, int frames, int quads, int64_t startNs) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "frame_bench: %s\n", SDL_GetError());
    return 1;
  }
  // The same window and renderer choice as the game's.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool invisible =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  SDL_Renderer* r =
      window ? SDL_CreateRenderer(window, -1,
                                  invisible ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
             : nullptr;
  if (!r) {
    std::fprintf(stderr, "frame_bench: %s\n", SDL_GetError());
    return 1;
  }
  // Sizes as the game draws them, in pixels of a 540 px wide screen, scaled.
  float k = static_cast<float>(width) / 540.0f;
  std::string sprites = engine::Resources::Root() + "/Sprites/";
  auto tex = [&](const std::string& name, float w, float h) {
    BareTexture t{Rasterise(r, sprites + name + ".svg", static_cast<int>(std::ceil(w * k)),
                            static_cast<int>(std::ceil(h * k))),
                  w * k, h * k};
    return t;
  };
  BareTexture log = tex("log_wood", 270, 270), knife = tex("knife_default", 30, 120),
              chip = tex("wood_chip", 14, 14), coin = tex("coin", 30, 30),
              apple = tex("apple", 45, 45), wallet = tex("wallet", 75, 75),
              dot = tex("stage_icon", 22, 22), ring = tex("ring", 200, 200);
  TTF_Font* font = nullptr;
  std::string fontFile = platform::sdl::FindFontFile(true);
  if (!fontFile.empty()) font = TTF_OpenFont(fontFile.c_str(), static_cast<int>(40 * k));
  std::vector<BareTexture> labels;
  for (const char* text : {"STAGE 1", "$: 101", "0"}) {
    SDL_Surface* s =
        font ? TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!s) continue;
    BareTexture t{SDL_CreateTextureFromSurface(r, s), static_cast<float>(s->w),
                  static_cast<float>(s->h)};
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    labels.push_back(t);
  }
  float W = static_cast<float>(width), H = static_cast<float>(height);
  const SDL_Color white{255, 255, 255, 255}, tint{52, 58, 84, 255};
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));
  double firstFrameMs = 0.0;
  Batch b;
  b.renderer = r;
  SDL_RendererInfo info;
  b.software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  for (int frame = 0; frame < frames; ++frame) {
    auto t0 = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    float turn = 2.0f * static_cast<float>(frame);
    int drawn = 0;
    SDL_SetRenderDrawColor(r, 20, 24, 38, 255);
    SDL_RenderClear(r);
    b.texture = nullptr;
    b.Quad(W * 0.5f, H * 0.5f, W, H, 0.0f, tint);
    b.Draw(r);
    ++drawn;
    b.texture = ring.texture;
    b.Quad(W * 0.5f, H * 0.5f - 110 * k, ring.w, ring.h, 0.0f, white);
    b.Draw(r);
    ++drawn;
    b.texture = knife.texture;
    for (int i = 0; i < 8; ++i) {
      float a = (turn + 45.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
      b.Quad(W * 0.5f + std::sin(a) * 150 * k, H * 0.36f + std::cos(a) * 150 * k, knife.w, knife.h,
             -turn - 45.0f * static_cast<float>(i), white);
      ++drawn;
    }
    b.Quad(W * 0.5f, H * 0.8f, knife.w, knife.h, 0.0f, white);
    b.Draw(r);
    ++drawn;
    b.texture = log.texture;
    b.Quad(W * 0.5f, H * 0.36f, log.w, log.h, turn, white);
    b.Draw(r);
    ++drawn;
    b.texture = apple.texture;
    b.Quad(W * 0.5f + 120 * k, H * 0.30f, apple.w, apple.h, turn, white);
    b.Quad(W - 40 * k, 55 * k, apple.w, apple.h, 0.0f, white);
    b.Draw(r);
    drawn += 2;
    b.texture = wallet.texture;
    b.Quad(55 * k, 55 * k, wallet.w, wallet.h, 0.0f, white);
    b.Draw(r);
    ++drawn;
    b.texture = dot.texture;
    for (int i = 0; i < 5; ++i)
      b.Quad(W * 0.5f + (static_cast<float>(i) - 2.0f) * 40 * k, 145 * k, dot.w, dot.h, 0.0f,
             white);
    b.Draw(r);
    drawn += 5;
    for (size_t i = 0; i < labels.size(); ++i) {
      b.texture = labels[i].texture;
      b.Quad(W * 0.5f, (100 + 50 * static_cast<float>(i)) * k, labels[i].w, labels[i].h, 0.0f,
             white);
      b.Draw(r);
      ++drawn;
    }
    b.texture = coin.texture;
    for (int i = 0; i < 4; ++i)
      b.Quad(80 * k + 20 * k * static_cast<float>(i), 120 * k + 30 * k * static_cast<float>(i),
             coin.w, coin.h, 0.0f, white);
    b.Draw(r);
    drawn += 4;
    // The rest of the game's quads are chips flying off the log.
    b.texture = chip.texture;
    for (int i = 0; drawn < quads; ++i, ++drawn) {
      float a = static_cast<float>(i) * 2.4f + turn * 0.01f;
      float d = (60.0f + static_cast<float>((i * 37) % 200)) * k;
      b.Quad(W * 0.5f + std::cos(a) * d, H * 0.5f + std::sin(a) * d, chip.w, chip.h,
             static_cast<float>(i) * 31.0f + turn, white);
    }
    b.Draw(r);
    SDL_RenderPresent(r);
    auto t1 = std::chrono::steady_clock::now();
    if (frame == 0) firstFrameMs = static_cast<double>(MonotonicNs() - startNs) / 1e6;
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  FrameStats s = Summarise(ms);
  std::printf(
      "bare: frames=%zu p50_ms=%.2f p99_ms=%.2f max_ms=%.2f peak_rss_mb=%.1f "
      "first_frame_ms=%.1f quads=%d\n",
      ms.size(), s.p50, s.p99, s.max, PeakRssMb(), firstFrameMs, quads);
  std::fflush(stdout);
  for (BareTexture* t : {&log, &knife, &chip, &coin, &apple, &wallet, &dot, &ring})
    if (t->texture) SDL_DestroyTexture(t->texture);
  for (BareTexture& t : labels)
    SDL_DestroyTexture(t.texture);
  if (font) TTF_CloseFont(font);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}

// ---- The parent --------------------------------------------------------------------------

struct ChildResult {
  bool ok = false;
  std::string how;  // why it failed
  std::map<std::string, double> values;
  std::string line;
};

// Runs this binary with `args`, returns its "<prefix>: k=v ..." line parsed.
ChildResult RunChild(const std::vector<std::string>& args, const std::string& prefix) {
  ChildResult out;
  int fds[2];
  if (pipe(fds) != 0) {
    out.how = "no pipe";
    return out;
  }
  std::vector<std::string> all{"/proc/self/exe"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back("--start");
  all.push_back(std::to_string(MonotonicNs()));
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    for (std::string& a : all)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix + ": ", 0) != 0) continue;
    out.line = line;
    std::istringstream words(line.substr(prefix.size() + 2));
    for (std::string w; words >> w;)
      if (auto eq = w.find('='); eq != std::string::npos)
        out.values[w.substr(0, eq)] = std::atof(w.c_str() + eq + 1);
  }
  if (WIFSIGNALED(status)) {
    out.how = std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
              strsignal(WTERMSIG(status)) + ")";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    out.how = "exit status " + std::to_string(WEXITSTATUS(status));
  } else if (out.line.empty()) {
    out.how = "no result line";
  } else {
    out.ok = true;
  }
  return out;
}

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
    std::printf("  %s bare: %s\n", size.c_str(), bare.line.empty() ? "-" : bare.line.c_str());
    if (!bare.ok) {
      std::printf("  %s bare program did not finish: %s\n", size.c_str(), bare.how.c_str());
      rc = 1;
    }
    char line[512];
    std::snprintf(line, sizeof line,
                  "frame_bench: size=%s p50_ms=%.2f p99_ms=%.2f max_ms=%.2f peak_rss_mb=%.1f "
                  "first_frame_ms=%.1f bare_first_frame_ms=%.1f",
                  size.c_str(), game.values["p50_ms"], game.values["p99_ms"], game.values["max_ms"],
                  game.values["peak_rss_mb"], game.values["first_frame_ms"],
                  bare.values["first_frame_ms"]);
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
