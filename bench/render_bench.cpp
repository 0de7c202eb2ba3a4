// Drawing cost of a busy game frame through the SDL backend (a log, 10 knives, 40 particles and a
// HUD of 10 labels, at 1080x1920), against a bare SDL frame that clears and draws the same quads:
// the same textures (the game's own rasters) at the same places and sizes, each with
// SDL_RenderCopyExF at nearest sampling (the texel under a pixel's centre, as the game samples),
// under the window's own hints. The bare side's call and hints are printed.
// The two run by turns (game, bare, game, bare...) so that a change in the machine's load falls
// on both; the end gives min, median and max of each and one summary line:
//   render_bench: game_us=.. game_min_us=.. game_max_us=.. bare_us=.. bare_min_us=.. ...
// Runs on the offscreen video driver unless SDL_VIDEODRIVER says otherwise:
// build/bench/render_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/Textures.h"

using namespace engine;

namespace {

constexpr int kKnives = 10;
constexpr int kParticles = 40;
constexpr int kLabels = 10;
constexpr int kRepetitions = 5;      // of each, by turns
constexpr double kMinSeconds = 1.0;  // a repetition's length

// Where and how big the game draws a label: its text texture and the size in pixels.
struct LabelDraw {
  std::string text;
  bool bold = true;
  int bucket = 0;            // the text raster's font size
  float scale = 1.0f;        // pixels on the screen per pixel of that raster
  float x = 0.0f, y = 0.0f;  // the label's centre, pixels from the top-left
};

struct BusyScene {
  Engine engine;
  std::unique_ptr<platform::sdl::SdlApp> app;
  GameObject* log = nullptr;
  std::vector<LabelDraw> labels;

  BusyScene() {
    Log::SetConsoleLevel(LogLevel::Warning);
    platform::sdl::SdlApp::Options o;
    o.window.width = 1080;
    o.window.height = 1920;
    o.window.hidden = true;
    o.unpaced = true;
    app = std::make_unique<platform::sdl::SdlApp>(o);
    if (auto err = app->Open(engine)) {
      std::fprintf(stderr, "render_bench: %s\n", err->c_str());
      std::exit(1);
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;

    log = GameObject::Create("log");
    log->transform().SetPosition({0.0f, 2.2f});
    log->AddComponent<SpriteRenderer>(Sprite::Load("Sprites/log_wood"))->sortingOrder = 5;
    Sprite knife = Sprite::Load("Sprites/knife_default");
    knife.pivot = {0.5f, 0.7f};
    for (int i = 0; i < kKnives; ++i) {
      GameObject* k = GameObject::Create("knife", &log->transform());
      k->transform().SetLocalRotation(36.0f * static_cast<float>(i));
      k->transform().SetLocalPosition(
          Vector2::Rotate({0.0f, -2.3f}, 36.0f * static_cast<float>(i)));
      k->AddComponent<SpriteRenderer>(knife)->sortingOrder = 4;
    }
    ParticleSettings chips;
    chips.sprite = "Sprites/wood_chip";
    chips.burstCount = kParticles;
    chips.lifetime = {1e6f, 1e6f};
    chips.speed = {0.0f, 0.0f};
    chips.startSize = {0.2f, 0.2f};
    chips.startRotation = {0.0f, 360.0f};
    chips.fadeOut = false;
    chips.sortingOrder = 20;
    GameObject* fx = GameObject::Create("chips");
    fx->transform().SetPosition({0.0f, -0.3f});
    fx->AddComponent<ParticleSystem>(chips);

    GameObject* hud = GameObject::Create("HUD");
    auto* canvas = hud->AddComponent<Canvas>();
    canvas->sortingOrder = 50;
    hud->AddComponent<UIRect>();
    for (int i = 0; i < kLabels; ++i) {
      GameObject* go = GameObject::Create("label", &hud->transform());
      auto* r = go->AddComponent<UIRect>();
      r->anchoredPosition = {0.0f, 800.0f - 160.0f * static_cast<float>(i)};
      r->sizeDelta = {900.0f, 120.0f};
      r->ForceLayout();
      auto* t = go->AddComponent<TextLabel>();
      t->text = "STAGE " + std::to_string(i + 1);
      t->fontSize = 80.0f;
    }
    app->DrawNow();  // fills the texture caches and lays the canvas out
    // The labels as the renderer sizes them: the font size in pixels along the label's up axis,
    // rasterised at its size class and scaled from it.
    float screenH = static_cast<float>(Screen::height());
    for (Transform* child : hud->transform().Children()) {
      GameObject* go = child->gameObject();
      const auto* t = go->GetComponent<TextLabel>();
      const auto* r = go->GetComponent<UIRect>();
      Affine2 local = go->transform().LocalToWorld();
      Vector2 centre = canvas->WorldToScreen(local.Apply(r->rect().center()));
      Vector2 up = canvas->WorldToScreen(local.Apply(r->rect().center() + Vector2{0.0f, 1.0f}));
      float px = t->fontSize * Vector2::Distance(centre, up);
      LabelDraw d;
      d.text = t->text;
      d.bold = t->bold;
      d.bucket = platform::sdl::TextBucket(px);
      d.scale = px / static_cast<float>(d.bucket);
      d.x = centre.x;
      d.y = screenH - centre.y;
      labels.push_back(d);
    }
  }
};

BusyScene& Busy() {
  static BusyScene scene;
  return scene;
}

void BM_EngineFrame(benchmark::State& state) {
  BusyScene& s = Busy();
  float angle = 0.0f;
  for (auto _ : state) {
    s.log->transform().SetLocalRotation(angle += 1.0f);
    s.app->DrawNow();
    SDL_RenderPresent(s.app->renderer());
  }
  state.counters["triangles"] = s.app->scene()->lastStats().triangles;
  state.counters["batches"] = s.app->scene()->lastStats().batches;
}

// A w x h copy centred on (cx, cy), turned clockwise by `degrees` on the screen.
int CopyQuad(SDL_Renderer* r, SDL_Texture* tex, float cx, float cy, float w, float h,
             float degrees) {
  SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
  return SDL_RenderCopyExF(r, tex, nullptr, &dst, static_cast<double>(degrees), nullptr,
                           SDL_FLIP_NONE) == 0
             ? 2
             : 0;
}

// Sets the textures to nearest sampling while it lives and puts their own modes back after (SDL
// reads a texture's mode when it runs its queue, at the present, so the mode must hold past it).
class NearestWhile {
 public:
  explicit NearestWhile(std::vector<SDL_Texture*> textures) : _textures(std::move(textures)) {
    for (SDL_Texture* t : _textures) {
      SDL_ScaleMode mode = SDL_ScaleModeLinear;
      SDL_GetTextureScaleMode(t, &mode);
      _modes.push_back(mode);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
  }
  ~NearestWhile() {
    for (size_t i = 0; i < _textures.size(); ++i)
      SDL_SetTextureScaleMode(_textures[i], _modes[i]);
  }

 private:
  std::vector<SDL_Texture*> _textures;
  std::vector<SDL_ScaleMode> _modes;
};

// The same textures at the same sizes, drawn with the game's call and nothing else.
void BM_BareSdlFrame(benchmark::State& state) {
  BusyScene& s = Busy();
  SDL_Renderer* r = s.app->renderer();
  auto& pics = s.app->scene()->pictures();
  auto& texts = s.app->scene()->texts();
  // Sizes as the engine frame draws them: 120 px a unit at 1920 px high.
  const platform::sdl::CachedTexture* logTex = pics.Get("Sprites/log_wood", 480.0f, 480.0f);
  Sprite knife = Sprite::Load("Sprites/knife_default");
  const float knifeW = knife.width * 1.2f, knifeH = knife.height * 1.2f;
  const platform::sdl::CachedTexture* knifeTex = pics.Get(knife.path, knifeW, knifeH);
  const platform::sdl::CachedTexture* chipTex = pics.Get("Sprites/wood_chip", 24.0f, 24.0f);
  std::vector<const platform::sdl::CachedTexture*> labels;
  for (const LabelDraw& d : s.labels)
    labels.push_back(texts.Get(d.text, d.bold, d.bucket, TTF_WRAPPED_ALIGN_CENTER));
  if (!logTex || !knifeTex || !chipTex || labels.empty() ||
      std::find(labels.begin(), labels.end(), nullptr) != labels.end()) {
    state.SkipWithError("missing pictures or fonts");
    return;
  }
  std::vector<SDL_Texture*> used{logTex->texture, knifeTex->texture, chipTex->texture};
  for (const platform::sdl::CachedTexture* t : labels)
    used.push_back(t->texture);
  NearestWhile nearest(used);
  int triangles = 0, calls = 0;
  float angle = 0.0f;
  const float logX = 540.0f, logY = 960.0f - 2.2f * 120.0f;
  for (auto _ : state) {
    angle += 1.0f;
    triangles = calls = 0;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kKnives; ++i) {
      float a = angle + 36.0f * static_cast<float>(i);
      Vector2 at = Vector2::Rotate({0.0f, 2.3f * 120.0f}, a);
      triangles += CopyQuad(r, knifeTex->texture, logX + at.x, logY + at.y, knifeW, knifeH, a);
    }
    triangles += CopyQuad(r, logTex->texture, logX, logY, 480.0f, 480.0f, angle);
    for (int i = 0; i < kParticles; ++i)
      triangles += CopyQuad(r, chipTex->texture, 520.0f + 3.0f * static_cast<float>(i), 1000.0f,
                            24.0f, 24.0f, 9.0f * static_cast<float>(i));
    // Each label a texture of its own, at the game's size and place.
    for (size_t i = 0; i < labels.size(); ++i) {
      const LabelDraw& d = s.labels[i];
      triangles +=
          CopyQuad(r, labels[i]->texture, d.x, d.y, static_cast<float>(labels[i]->width) * d.scale,
                   static_cast<float>(labels[i]->height) * d.scale, 0.0f);
    }
    calls = kKnives + 1 + kParticles + static_cast<int>(labels.size());
    SDL_RenderPresent(r);
  }
  state.counters["triangles"] = triangles;
  state.counters["batches"] = calls;
}

// Keeps the time per frame of every repetition, by kind, and the game's last counters.
class TurnsReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.benchmark_name();
      double us = run.GetAdjustedRealTime();  // in the benchmark's unit, microseconds
      if (name.rfind("BM_EngineFrame", 0) == 0) {
        game.push_back(us);
        if (auto it = run.counters.find("triangles"); it != run.counters.end())
          gameTriangles = it->second.value;
      } else if (name.rfind("BM_BareSdlFrame", 0) == 0) {
        bare.push_back(us);
        if (auto it = run.counters.find("triangles"); it != run.counters.end())
          bareTriangles = it->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::vector<double> game, bare;
  double gameTriangles = 0.0, bareTriangles = 0.0;
};

struct Spread {
  double min = 0.0, median = 0.0, max = 0.0;
};

Spread SpreadOf(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  double median = n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
  return {v.front(), median, v.back()};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  // By turns: registered in this order, they run in this order.
  for (int i = 1; i <= kRepetitions; ++i) {
    std::string rep = "/turn:" + std::to_string(i);
    benchmark::RegisterBenchmark(("BM_EngineFrame" + rep).c_str(), BM_EngineFrame)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(kMinSeconds);
    benchmark::RegisterBenchmark(("BM_BareSdlFrame" + rep).c_str(), BM_BareSdlFrame)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(kMinSeconds);
  }
  TurnsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  Spread game = SpreadOf(reporter.game), bare = SpreadOf(reporter.bare);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(Busy().app->renderer(), &info);
  std::printf("game frame us: min %.1f median %.1f max %.1f (%zu runs)\n", game.min, game.median,
              game.max, reporter.game.size());
  std::printf("bare frame us: min %.1f median %.1f max %.1f (%zu runs)\n", bare.min, bare.median,
              bare.max, reporter.bare.size());
  const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  std::printf(
      "bare side: SDL_RenderCopyExF per quad, SDL_ScaleModeNearest, the game's own rasters; "
      "hints SDL_RENDER_VSYNC=%s SDL_RENDER_SCALE_QUALITY=%s SDL_FRAMEBUFFER_ACCELERATION=%s "
      "(the game's window set them)\n",
      SDL_GetHint(SDL_HINT_RENDER_VSYNC), SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY),
      hint ? hint : "unset");
  std::printf(
      "render_bench: game_us=%.1f game_min_us=%.1f game_max_us=%.1f bare_us=%.1f bare_min_us=%.1f "
      "bare_max_us=%.1f game_over_bare=%.2f game_triangles=%.0f bare_triangles=%.0f turns=%zu "
      "driver=%s renderer=%s\n",
      game.median, game.min, game.max, bare.median, bare.min, bare.max,
      bare.median > 0.0 ? game.median / bare.median : 0.0, reporter.gameTriangles,
      reporter.bareTriangles, std::min(reporter.game.size(), reporter.bare.size()),
      SDL_GetCurrentVideoDriver(), info.name);
  benchmark::Shutdown();
  return 0;
}
