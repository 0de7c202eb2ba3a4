// The difficulty curve by measurement: every stage played on its own, on many seeds, by two bots
// (gameplay/StageBots.h): a solver with perfect timing, which must clear every stage (a stage it
// cannot clear is a content fault), and a masher tapping 6 times a second with jitter, whose
// clear rate should fall from most runs on stage 1 to almost none by the first boss.
//   build/bench/difficulty [stages=50] [solver seeds=10] [masher seeds=40]
// prints one line per stage: stage, knives to throw, knives stuck from the start (the most met
// over the seeds), and the clear rate of each bot in percent.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/adsim/AdSimulation.h"
#include "scenes/StageTrial.h"

namespace {

int Percent(int cleared, int runs) {
  return runs > 0 ? (100 * cleared + runs / 2) / runs : 0;
}

}  // namespace

int main(int argc, char** argv) {
  int stages = argc > 1 ? std::atoi(argv[1]) : 50;
  int solverSeeds = argc > 2 ? std::atoi(argv[2]) : 10;
  int masherSeeds = argc > 3 ? std::atoi(argv[3]) : 40;
  engine::Log::SetConsoleEnabled(false);
  adsim::InstallSimulatedNetworks();
  std::printf("stage knives stuck solver%% masher%%\n");
  int solverFaults = 0;
  for (int stage = 1; stage <= stages; ++stage) {
    int solved = 0, mashed = 0, knives = 0, stuck = 0;
    for (int seed = 1; seed <= std::max(solverSeeds, masherSeeds); ++seed) {
      for (scenes::StageBot bot : {scenes::StageBot::Solver, scenes::StageBot::Masher}) {
        bool solver = bot == scenes::StageBot::Solver;
        if (seed > (solver ? solverSeeds : masherSeeds)) continue;
        engine::Random::Seed(static_cast<uint64_t>(seed) * 7919u + static_cast<uint64_t>(stage));
        engine::Engine engine;
        scenes::StageOutcome out =
            scenes::PlayStage(engine, stage, bot, static_cast<uint64_t>(seed));
        if (solver) {
          solved += out.cleared;
        } else {
          mashed += out.cleared;
        }
        knives = std::max(knives, out.knives);
        stuck = std::max(stuck, out.stuck);
      }
    }
    if (solved < solverSeeds) ++solverFaults;
    std::printf("%5d %6d %5d %7d %7d\n", stage, knives, stuck, Percent(solved, solverSeeds),
                Percent(mashed, masherSeeds));
    std::fflush(stdout);
  }
  std::printf("difficulty: stages=%d solver_faults=%d\n", stages, solverFaults);
  return 0;
}
