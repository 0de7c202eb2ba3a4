// Headless simulation speed: simulated frames per second of a bot-played run, single thread.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/adsim/AdSimulation.h"
#include "scenes/AutoplayRun.h"

namespace {

void BM_AutoplayRun(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  adsim::InstallSimulatedNetworks();  // as the app does
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Random::Seed(3);
    engine::Engine engine;
    scenes::RunReport report = scenes::PlayAutoplayRun(engine, 20, 60LL * 60 * 20);
    frames += report.frames;
    benchmark::DoNotOptimize(report.score);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_AutoplayRun)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();
