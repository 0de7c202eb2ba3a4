// The difficulty curve, checked on a few seeds (the whole table is bench/difficulty's): the
// perfect-timing solver clears the stages it is asked to, stage 43 among them (the most crowded
// log, which a bot that throws at the first clear moment never cleared), and a masher tapping 6
// times a second clears the first two stages in most runs and the first boss in almost none.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "platform/adsim/AdSimulation.h"
#include "scenes/StageTrial.h"
#include "support/HeadlessEngine.h"

namespace {

constexpr int kSeeds = 4;

// The stage played on `seed` with a fresh engine and store, as bench/difficulty plays it.
bool Clears(int stage, scenes::StageBot bot, uint64_t seed) {
  testsupport::HeadlessEngine headless(
      testsupport::HeadlessOptions{seed * 7919u + static_cast<uint64_t>(stage), false});
  adsim::InstallSimulatedNetworks();
  return scenes::PlayStage(headless.engine(), stage, bot, seed).cleared;
}

struct StageCase {
  int stage;
  int masherAtLeast, masherAtMost;  // runs of kSeeds
};

void PrintTo(const StageCase& c, std::ostream* os) {
  *os << "stage " << c.stage;
}

class DifficultyTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(DifficultyTest, TheSolverClearsItAndTheMasherAsTheCurveSays) {
  const StageCase& c = GetParam();
  int solved = 0, mashed = 0;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    solved += Clears(c.stage, scenes::StageBot::Solver, seed);
    mashed += Clears(c.stage, scenes::StageBot::Masher, seed);
  }
  EXPECT_EQ(solved, kSeeds) << "a stage the solver cannot clear is a content fault";
  EXPECT_GE(mashed, c.masherAtLeast);
  EXPECT_LE(mashed, c.masherAtMost);
}

INSTANTIATE_TEST_SUITE_P(Stages, DifficultyTest,
                         ::testing::Values(StageCase{1, 3, kSeeds}, StageCase{2, 3, kSeeds},
                                           StageCase{5, 0, 1}, StageCase{9, 0, 1},
                                           StageCase{43, 0, 0}),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                           return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
