// Headless simulation speed: simulated frames per second of a bot-played run of 20 stages, single
// thread, and what a frame costs in stage 1 and in the late stages 45 to 60 (late logs carry more
// knives) of a run played on to stage 60. Ends with one summary line:
//   autoplay_bench: frames_per_s=.. run_ms=.. stage1_ns=.. late_ns=.. late_over_stage1=..
//   late_stages=45-60 late_frames=.. ...
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GamePlayManager.h"
#include "platform/adsim/AdSimulation.h"
#include "records/GameManager.h"
#include "scenes/AutoplayRun.h"
#include "scenes/GameScene.h"
#include "shell/SceneNames.h"

namespace {

constexpr int kStages = 20;  // of the speed run
constexpr int64_t kMaxFrames = 60LL * 60 * 20;
// The frame cost run: stage 1 against stages kLateFrom to kLateTo.
constexpr int kLateFrom = 45, kLateTo = 60;
constexpr int64_t kMaxCostFrames = 60LL * 60 * 60;

void BM_AutoplayRun(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  adsim::InstallSimulatedNetworks();  // as the app does
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Random::Seed(3);
    engine::Engine engine;
    scenes::RunReport report = scenes::PlayAutoplayRun(engine, kStages, kMaxFrames);
    frames += report.frames;
    benchmark::DoNotOptimize(report.score);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// The same bot, each frame timed and booked to the stage it ran in: the mean cost of a frame in
// stage 1 and in stages kLateFrom to kLateTo, and their ratio; the same for the physics hook (the
// step, its write-back and the contact handlers, with the frame's few starts). The bot loses now
// and then before stage 60 (it takes the continue offer once a run): a lost run goes on in a new
// run started at the stage it ended on (or at kLateFrom, if earlier), with the game's own start
// level for a debug run.
void BM_FrameCostByStage(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  adsim::InstallSimulatedNetworks();
  std::vector<double> seconds(kLateTo + 1, 0.0);
  std::vector<int64_t> frames(kLateTo + 1, 0);
  std::vector<double> physicsSeconds(kLateTo + 1, 0.0);
  int runs = 0;
  for (auto _ : state) {
    engine::Random::Seed(3);
    int from = 1;
    int64_t left = kMaxCostFrames;
    while (from <= kLateTo && left > 0) {
      ++runs;
      engine::Engine engine;
      std::chrono::steady_clock::time_point physicsStart;
      double physics = 0.0;
      scenes::RegisterScenes(engine);
      AdsManager::Init();
      engine.LoadSceneImmediate(scenes::kGameScene);
      engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
      // As PlayAutoplayRun: the bot takes the continue offer, and the run stops when it ends.
      bool ended = false;
      if (GamePlayManager* gm = GamePlayManager::instance.Get()) {
        gm->onRunEnded = [&ended] { ended = true; };
        gm->onContinueOffered = [gm] { gm->OnShowAds(); };
        gm->isDebug = from > 1;
        gm->cLevel = from;
      }
      // The first frame starts the scene, which sets the run's stage (left over from the last
      // run until then).
      engine.Tick();
      // Hooks of a phase run in the order they were added, after the engine's own (the physics
      // is made by the first body, by the end of the first frame): these two bracket the frame's
      // starts (few) and the physics hook.
      engine.AddFrameHook(engine::FramePhase::Input,
                          [&physicsStart] { physicsStart = std::chrono::steady_clock::now(); });
      engine.AddFrameHook(engine::FramePhase::Physics, [&physicsStart, &physics] {
        physics +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - physicsStart).count();
      });
      int stage = GameManager::Stage();
      for (; left > 0 && !ended; --left) {
        stage = GameManager::Stage();
        if (stage > kLateTo || stage < 0) break;
        auto start = std::chrono::steady_clock::now();
        physics = 0.0;
        engine.Tick();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds[static_cast<size_t>(stage)] += took.count();
        ++frames[static_cast<size_t>(stage)];
        physicsSeconds[static_cast<size_t>(stage)] += physics;
      }
      if (!ended || stage < 0) break;
      from = std::max({stage, kLateFrom, from + 1});
    }
  }
  state.counters["runs"] = static_cast<double>(runs) / static_cast<double>(state.iterations());
  auto meanNs = [&](const std::vector<double>& seconds, int from, int to) {
    double s = 0.0;
    int64_t n = 0;
    for (int i = from; i < to; ++i) {
      s += seconds[static_cast<size_t>(i)];
      n += frames[static_cast<size_t>(i)];
    }
    return n > 0 ? s * 1e9 / static_cast<double>(n) : 0.0;
  };
  int first = 0;
  while (first < kLateTo && frames[static_cast<size_t>(first)] == 0)
    ++first;
  double early = meanNs(seconds, first, first + 1);
  double late = meanNs(seconds, kLateFrom, kLateTo + 1);
  double physicsEarly = meanNs(physicsSeconds, first, first + 1);
  double physicsLate = meanNs(physicsSeconds, kLateFrom, kLateTo + 1);
  int64_t lateFrames = 0;
  int reached = 0;
  for (int i = 0; i <= kLateTo; ++i) {
    if (i >= kLateFrom) lateFrames += frames[static_cast<size_t>(i)];
    if (frames[static_cast<size_t>(i)] > 0) reached = i;
  }
  // Frames a run booked to the late stages: 0 when no run got there.
  state.counters["late_frames"] =
      static_cast<double>(lateFrames) / static_cast<double>(state.iterations());
  state.counters["last_stage"] = reached;
  state.counters["stage1_ns_per_frame"] = early;
  state.counters["late_ns_per_frame"] = late;
  state.counters["late_over_stage1"] = early > 0.0 ? late / early : 0.0;
  state.counters["physics_stage1_ns"] = physicsEarly;
  state.counters["physics_late_ns"] = physicsLate;
  state.counters["physics_late_over_stage1"] =
      physicsEarly > 0.0 ? physicsLate / physicsEarly : 0.0;
}

// Keeps each benchmark's time per iteration and counters for the summary line.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  struct Result {
    double ms = 0.0;
    std::map<std::string, double> counters;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      Result& r = results[run.run_name.function_name];
      r.ms = run.GetAdjustedRealTime();  // in the benchmark's unit, milliseconds
      for (const auto& [name, counter] : run.counters)
        r.counters[name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The counter, or 0 when the benchmark did not run.
  double Counter(const std::string& benchmark, const std::string& name) const {
    auto it = results.find(benchmark);
    if (it == results.end()) return 0.0;
    auto c = it->second.counters.find(name);
    return c == it->second.counters.end() ? 0.0 : c->second;
  }
  double Ms(const std::string& benchmark) const {
    auto it = results.find(benchmark);
    return it == results.end() ? 0.0 : it->second.ms;
  }
  std::map<std::string, Result> results;
};

}  // namespace

BENCHMARK(BM_AutoplayRun)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_FrameCostByStage)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string run = "BM_AutoplayRun", cost = "BM_FrameCostByStage";
  std::printf(
      "autoplay_bench: frames_per_s=%.0f run_ms=%.2f stage1_ns=%.0f late_ns=%.0f "
      "late_over_stage1=%.2f physics_stage1_ns=%.0f physics_late_ns=%.0f "
      "physics_late_over_stage1=%.2f late_stages=%d-%d late_frames=%.0f last_stage=%.0f\n",
      reporter.Counter(run, "frames_per_second"), reporter.Ms(run),
      reporter.Counter(cost, "stage1_ns_per_frame"), reporter.Counter(cost, "late_ns_per_frame"),
      reporter.Counter(cost, "late_over_stage1"), reporter.Counter(cost, "physics_stage1_ns"),
      reporter.Counter(cost, "physics_late_ns"), reporter.Counter(cost, "physics_late_over_stage1"),
      kLateFrom, kLateTo, reporter.Counter(cost, "late_frames"),
      reporter.Counter(cost, "last_stage"));
  benchmark::Shutdown();
  return 0;
}
