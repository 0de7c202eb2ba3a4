// The player's records kept by real runs of the game scene: the statistics of a whole run played
// by the bot, the daily challenge's seed across save folders and days, and the achievements'
// bosses against the content.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "platform/adsim/AdSimulation.h"
#include "records/Achievements.h"
#include "records/DailyChallenge.h"
#include "records/Leaderboard.h"
#include "records/PlayerStats.h"
#include "scenes/AutoplayRun.h"
#include "scenes/Content.h"
#include "shell/SceneNames.h"
#include "support/GameTest.h"
#include "support/HeadlessEngine.h"

using records::PlayerStats;

namespace {

constexpr int64_t kFramesPerMinute = 60 * 60;

double Noon(int year, int month, int day) {
  return engine::WallClock::FromDate({year, month, day, 12, 0, 0, 0});
}

struct DailyRun {
  scenes::RunReport report;
  uint64_t seed = 0;
  bool scored = false;
};

// A daily run from a save folder of its own (a fresh engine, a fresh store), on `day`, the process
// seeded with `processSeed`; `runs` daily runs in that folder, the last one reported.
DailyRun PlayDaily(double day, uint64_t processSeed, int runs = 1) {
  testsupport::HeadlessEngine headless(testsupport::HeadlessOptions{processSeed, false});
  adsim::InstallSimulatedNetworks();
  engine::WallClock::SetFixed(day);
  records::DailyChallenge::Enter();
  DailyRun out;
  for (int i = 0; i < runs; ++i) {
    out.report = scenes::PlayAutoplayRun(headless.engine(), 4, 5 * kFramesPerMinute);
    out.scored = records::DailyChallenge::CurrentAttemptScored();
  }
  out.seed = engine::Random::CurrentSeed();
  records::DailyChallenge::Leave();
  engine::WallClock::Set(nullptr);
  return out;
}

TEST(DailyChallengeTest, TheDaysSeedIsTheSameInTwoSaveFoldersAndAnotherTheNextDay) {
  DailyRun a = PlayDaily(Noon(2027, 1, 5), 1);
  DailyRun b = PlayDaily(Noon(2027, 1, 5) + 10000.0, 2);  // later that day, another process seed
  DailyRun next = PlayDaily(Noon(2027, 1, 6), 1);
  EXPECT_EQ(a.seed, records::DailyChallenge::SeedOf("2027-01-05"));
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.report.Line(), b.report.Line());
  EXPECT_EQ(a.report.frames, b.report.frames);
  EXPECT_NE(next.seed, a.seed);
  EXPECT_NE(next.report.Line() + std::to_string(next.report.frames),
            a.report.Line() + std::to_string(a.report.frames));
  // Each folder's first attempt of the day is its scored one.
  EXPECT_TRUE(a.scored);
  EXPECT_TRUE(b.scored);
}

TEST(DailyChallengeTest, OneScoredAttemptADayLaterOnesArePractice) {
  DailyRun twice = PlayDaily(Noon(2027, 1, 5), 1, 2);
  EXPECT_FALSE(twice.scored);
  // A practice run plays the same day's run (the balances it pays into carry on from the first).
  DailyRun once = PlayDaily(Noon(2027, 1, 5), 1);
  EXPECT_EQ(twice.report.score, once.report.score);
  EXPECT_EQ(twice.report.frames, once.report.frames);
}

// Days in a row make a streak; a day missed starts it again; a clock set back scores nothing.
TEST(DailyChallengeTest, TheStreakCountsDaysInARow) {
  testsupport::HeadlessEngine headless;
  struct Step {
    double day;
    bool scored;
    int streak;
  };
  const Step steps[] = {
      {Noon(2027, 1, 30), true, 1},  {Noon(2027, 1, 30) + 3600.0, false, 1},
      {Noon(2027, 1, 31), true, 2},  {Noon(2027, 2, 1), true, 3},
      {Noon(2027, 1, 31), false, 3}, {Noon(2027, 2, 3), true, 1},
      {Noon(2027, 2, 4), true, 2},
  };
  for (const Step& s : steps) {
    engine::WallClock::SetFixed(s.day);
    records::DailyChallenge::Enter();
    EXPECT_EQ(records::DailyChallenge::StartAttempt(), s.scored)
        << records::DailyChallenge::Today();
    EXPECT_EQ(records::DailyChallenge::Streak(), s.streak) << records::DailyChallenge::Today();
  }
  EXPECT_EQ(engine::Prefs::GetString("Daily_LastDay"), "2027-02-04");
  engine::WallClock::SetFixed(Noon(2027, 2, 6));
  EXPECT_EQ(records::DailyChallenge::CurrentStreak(), 0);  // a day missed
  records::DailyChallenge::Leave();
  engine::WallClock::Set(nullptr);
}

// The run's own counts: every point of the score is a knife stuck, and every other knife thrown
// hit a knife (the end of the run, and the one before a continue).
TEST(PlayerStatsTest, AfterABotRunTheStatisticsAreTheRunsOwnCounts) {
  testsupport::HeadlessEngine headless(testsupport::HeadlessOptions{5, false});
  adsim::InstallSimulatedNetworks();
  scenes::RunReport r = scenes::PlayAutoplayRun(headless.engine(), 1000, 30 * kFramesPerMinute);
  ASSERT_EQ(r.ended, "gameover") << r.Line();
  ASSERT_GT(r.stage, 5) << r.Line();
  EXPECT_EQ(PlayerStats::RunsPlayed(), 1);
  EXPECT_EQ(PlayerStats::KnivesStuck(), r.score);
  EXPECT_EQ(PlayerStats::KnivesThrown(), r.score + (r.continued ? 2 : 1));
  EXPECT_EQ(PlayerStats::ApplesSliced(), r.apples);  // a fresh store: every apple is the run's
  EXPECT_EQ(PlayerStats::StagesCleared(), r.stage - 1);
  EXPECT_EQ(PlayerStats::LongestRun(), r.stage);
  EXPECT_EQ(PlayerStats::BossesBeaten(), (r.stage - 1) / 5);
  int byName = 0;
  for (const BossDef& boss : Content().bosses)
    byName += PlayerStats::BossBeaten(boss.name);
  EXPECT_EQ(byName, (r.stage - 1) / 5);
  // Whole seconds of play: the run's frames, at 60 a second.
  EXPECT_NEAR(PlayerStats::PlaySeconds(), static_cast<double>(r.frames) / 60.0, 1.0);
  std::vector<records::BoardEntry> board = records::Leaderboard::Load(records::Board::Runs);
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0].score, r.score);
  EXPECT_EQ(board[0].stage, r.stage);
  EXPECT_TRUE(records::Leaderboard::Load(records::Board::Daily).empty());
}

TEST(AchievementTableTest, EveryBossOfTheContentHasItsAchievement) {
  std::set<std::string> bosses;
  for (const records::AchievementDef& a : records::Achievements::Table())
    if (a.boss) bosses.insert(a.boss);
  std::set<std::string> content;
  for (const BossDef& boss : Content().bosses)
    content.insert(boss.name);
  EXPECT_EQ(bosses, content);
}

class AchievementNoticeTest : public testsupport::GameTest {};

// Earned away from a run (every knife bought): told as the home screen opens, on the toast with
// its chime, and only once.
TEST_F(AchievementNoticeTest, AnAchievementEarnedAtHomeIsToldOnceWithItsChime) {
  for (size_t i = 1; i <= Content().shopKnives.size(); ++i)
    engine::Prefs::SetInt("KnifeUnlock_" + std::to_string(i), 1);
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(RunUntil([&] { return !ToastText().empty(); }, 2.0));
  EXPECT_EQ(ToastText(), "Achievement: COLLECTOR");
  EXPECT_EQ(audio->PlayCount("achievement"), 1);
  EXPECT_EQ(records::Achievements::EarnedCount(), 1);
  LoadScene(scenes::kHomeScene);
  EXPECT_FALSE(RunUntil([&] { return !ToastText().empty(); }, 2.0));
  EXPECT_EQ(audio->PlayCount("achievement"), 1);
}

}  // namespace
