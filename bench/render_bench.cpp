// Drawing cost of a busy game frame through the SDL backend (a log, 10 knives, 40 particles and a
// HUD of 10 labels, at 1080x1920), against a bare SDL frame that clears and draws the same number
// of textured quads with the same textures. Prints the ratio at the end. Runs on the offscreen
// video driver unless SDL_VIDEODRIVER says otherwise: build/bench/render_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"
#include "platform/sdl/SdlApp.h"

using namespace engine;

namespace {

constexpr int kKnives = 10;
constexpr int kParticles = 40;
constexpr int kLabels = 10;

struct BusyScene {
  Engine engine;
  std::unique_ptr<platform::sdl::SdlApp> app;
  GameObject* log = nullptr;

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
    hud->AddComponent<Canvas>()->sortingOrder = 50;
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
    app->DrawNow();  // fills the texture caches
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

// The same textures at the same sizes, drawn with SDL_RenderCopyEx and nothing else.
void BM_BareSdlFrame(benchmark::State& state) {
  BusyScene& s = Busy();
  SDL_Renderer* r = s.app->renderer();
  auto& pics = s.app->scene()->pictures();
  auto& texts = s.app->scene()->texts();
  // Sizes as the engine frame draws them: 120 px a unit at 1920 px high.
  const platform::sdl::CachedTexture* logTex = pics.Get("Sprites/log_wood", 480.0f, 480.0f);
  Sprite knife = Sprite::Load("Sprites/knife_default");
  const platform::sdl::CachedTexture* knifeTex =
      pics.Get(knife.path, knife.width * 1.2f, knife.height * 1.2f);
  const platform::sdl::CachedTexture* chipTex = pics.Get("Sprites/wood_chip", 24.0f, 24.0f);
  std::vector<const platform::sdl::CachedTexture*> labels;
  for (int i = 0; i < kLabels; ++i)
    labels.push_back(texts.Get("STAGE " + std::to_string(i + 1), true, 40, 1));
  if (!logTex || !knifeTex || !chipTex || !labels.back()) {
    state.SkipWithError("missing pictures or fonts");
    return;
  }
  double angle = 0.0;
  for (auto _ : state) {
    angle += 1.0;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_FRect logRect{300.0f, 424.0f, 480.0f, 480.0f};
    for (int i = 0; i < kKnives; ++i) {
      SDL_FRect k{520.0f, 900.0f, knife.width * 1.2f, knife.height * 1.2f};
      SDL_RenderCopyExF(r, knifeTex->texture, nullptr, &k, angle + 36.0 * i, nullptr,
                        SDL_FLIP_NONE);
    }
    SDL_RenderCopyExF(r, logTex->texture, nullptr, &logRect, angle, nullptr, SDL_FLIP_NONE);
    for (int i = 0; i < kParticles; ++i) {
      SDL_FRect c{500.0f + 3.0f * i, 1000.0f, 24.0f, 24.0f};
      SDL_RenderCopyExF(r, chipTex->texture, nullptr, &c, 9.0 * i, nullptr, SDL_FLIP_NONE);
    }
    for (int i = 0; i < kLabels; ++i) {
      SDL_FRect t{400.0f, 100.0f + 160.0f * i, static_cast<float>(labels[i]->width),
                  static_cast<float>(labels[i]->height)};
      SDL_RenderCopyF(r, labels[i]->texture, nullptr, &t);
    }
    SDL_RenderPresent(r);
  }
}

// Keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto timeOf = [&](const std::string& name) {
    for (const auto& [run, t] : reporter.times)
      if (run.rfind(name, 0) == 0) return t;
    return 0.0;
  };
  double engineFrame = timeOf("BM_EngineFrame"), bareFrame = timeOf("BM_BareSdlFrame");
  if (engineFrame > 0.0 && bareFrame > 0.0) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(Busy().app->renderer(), &info);
    std::printf("engine frame / bare SDL frame = %.2f (video driver %s, renderer %s)\n",
                engineFrame / bareFrame, SDL_GetCurrentVideoDriver(), info.name);
  }
  benchmark::Shutdown();
  return 0;
}
