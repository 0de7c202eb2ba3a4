// The achievements against scripted runs: the run's events raised as a run raises them, through
// the run recorder as the scene setup connects it, from a store holding what earlier runs left.
#include "records/Achievements.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "records/DailyChallenge.h"
#include "records/GameEvents.h"
#include "records/RunRecorder.h"
#include "support/HeadlessEngine.h"

using records::Achievements;
using records::GameEvents;

namespace {

// 2027-01-05 12:00 local.
const double kToday = engine::WallClock::FromDate({2027, 1, 5, 12, 0, 0, 0});

// The text picks how it is stored: one with a hyphen, such as 2027-01-04, goes in as a string, and
// anything else passes through std::stoi first. So a negative number would be stored as a string,
// and a word without a hyphen would make std::stoi throw.
struct StoredValue {
  const char* key;
  const char* value;  // an int when it reads as one
};

struct AchievementCase {
  // Only its letters and digits reach the test's name, and gtest wants those names unique, so two
  // cases must still differ once spaces and commas are gone.
  const char* name;
  std::vector<StoredValue> stored;  // what earlier runs left
  bool daily;                       // the run is a daily run
  bool allKnives;                   // every knife is unlocked
  // One event a word: start, throw, stick, apple, clear N (a log of stage N broke), boss N NAME
  // (a boss log of stage N broke), continue, end SCORE STAGE.
  std::string run;
  // Only what this run adds: an achievement already earned from the stored values is left out, as
  // first_boss is in the last case.
  std::set<std::string> earned;
};

// A run's script up to (and breaking) stage `to`, the bosses of stages 5, 10, 15 and 20 named.
std::string ClearTo(int to) {
  // The underscores keep each name one word for Play, which turns them back into spaces. Stage 15
  // takes index 15 / 5 - 1 = 2, Baron_Sprinkle; with four names, `to` must stay below 25.
  const char* bosses[] = {"Cheddar_Moon", "Queen_Zesta", "Baron_Sprinkle", "Grumblestump"};
  std::string s;
  // Each piece begins with a space, so the result can follow "start" directly, and ClearTo(4) is
  // an exact prefix of ClearTo(10). One case relies on that: it cuts the prefix off with substr to
  // put a continue between stages 4 and 5.
  for (int stage = 1; stage <= to; ++stage)
    s += stage % 5 == 0 ? " boss " + std::to_string(stage) + " " + bosses[stage / 5 - 1]
                        : " clear " + std::to_string(stage);
  return s;
}

// Several cases come in pairs around a limit: 99 stored apples and one more make 100 and earn, 98
// and one more do not. The stage achievements go with reaching a stage, not breaking its log:
// after ClearTo(19) the run ends on stage 20 and stage_20 is expected, though that stage's boss
// was never beaten.
const AchievementCase kCases[] = {
    {"nothing in a short run",
     {},
     false,
     false,
     "start throw stick throw stick clear 1 end 2 2",
     {}},
    {"the first boss",
     {},
     false,
     false,
     "start" + ClearTo(5) + " end 20 6",
     {"first_boss", "boss_cheddar"}},
    {"stage nine is not ten",
     {},
     false,
     false,
     "start" + ClearTo(8) + " end 30 9",
     {"first_boss", "boss_cheddar"}},
    {"past stage ten, then a continue",
     {},
     false,
     false,
     "start" + ClearTo(10) + " continue end 50 11",
     {"first_boss", "boss_cheddar", "boss_zesta", "stage_10", "clean_10"}},
    {"a continue before stage ten",
     {},
     false,
     false,
     "start" + ClearTo(4) + " continue" + ClearTo(10).substr(ClearTo(4).size()) + " end 50 11",
     {"first_boss", "boss_cheddar", "boss_zesta", "stage_10"}},
    {"stage twenty",
     {},
     false,
     false,
     "start" + ClearTo(19) + " end 90 20",
     {"first_boss", "boss_cheddar", "boss_zesta", "boss_sprinkle", "stage_10", "stage_20",
      "clean_10"}},
    {"the hundredth apple",
     {{"Stats_ApplesSliced", "99"}},
     false,
     false,
     "start apple clear 1",
     {"apples_100"}},
    {"the ninety-ninth apple",
     {{"Stats_ApplesSliced", "98"}},
     false,
     false,
     "start apple clear 1",
     {}},
    {"the five hundredth knife",
     {{"Stats_KnivesStuck", "499"}},
     false,
     false,
     "start throw stick clear 1",
     {"knives_500"}},
    {"the twenty-fifth run",
     {{"Stats_RunsPlayed", "24"}},
     false,
     false,
     "start end 0 1",
     {"runs_25"}},
    {"every knife unlocked", {}, false, true, "start", {"all_knives"}},
    {"a scored daily run", {}, true, false, "start throw stick end 1 1", {"daily_1"}},
    {"a daily run that ends is needed", {}, true, false, "start throw stick", {}},
    {"a plain run is no daily", {}, false, false, "start end 1 1", {}},
    {"a practice daily run", {{"Daily_LastDay", "2027-01-05"}}, true, false, "start end 1 1", {}},
    {"the seventh day in a row",
     {{"Daily_LastDay", "2027-01-04"}, {"Daily_Streak", "6"}},
     true,
     false,
     "start",
     {"streak_7"}},
    {"seven days, but not in a row",
     {{"Daily_LastDay", "2027-01-03"}, {"Daily_Streak", "6"}},
     true,
     false,
     "start",
     {}},
    {"earned once, on its first day",
     {{"Ach_first_boss", "2026-12-01"}},
     false,
     false,
     "start" + ClearTo(5),
     {"boss_cheddar"}},
};

// Raises the signals directly, with no scene behind them, so what a script does depends on who is
// connected when it plays. A number left out after clear makes the stream fail: the event goes out
// with stage 0 and the rest of the script is dropped.
void Play(const std::string& script) {
  std::istringstream in(script);
  std::string word;
  while (in >> word) {
    if (word == "start") {
      GameEvents::runStarted.Emit();
    } else if (word == "throw") {
      GameEvents::knifeThrown.Emit();
    } else if (word == "stick") {
      GameEvents::knifeStuck.Emit({0.0f, 1.0f});
    } else if (word == "apple") {
      GameEvents::appleSliced.Emit();
    } else if (word == "clear") {
      int stage = 0;
      in >> stage;
      GameEvents::stageCleared.Emit(stage);
    } else if (word == "boss") {
      int stage = 0;
      std::string name;
      in >> stage >> name;
      for (char& ch : name)
        if (ch == '_') ch = ' ';
      // A boss stage is a cleared stage too, so it raises both signals, the stage before the boss.
      GameEvents::stageCleared.Emit(stage);
      GameEvents::bossBeaten.Emit(name);
    } else if (word == "continue") {
      GameEvents::continueTaken.Emit();
    } else if (word == "end") {
      records::RunResult r;
      in >> r.score >> r.stage;
      GameEvents::runEnded.Emit(r);
    } else {
      // This failure does not stop the script; the words after the unknown one are still played.
      ADD_FAILURE() << "unknown event " << word;
    }
  }
}

class AchievementRun : public testsupport::EngineTest,
                       public ::testing::WithParamInterface<AchievementCase> {
 protected:
  void SetUp() override {
    engine::WallClock::SetFixed(kToday);
    records::RunRecorder::Connect();
    Achievements::onEarned = [this](const std::vector<const records::AchievementDef*>& all) {
      for (const records::AchievementDef* a : all)
        told.push_back(a->id);
      // True says they were shown. A false answer would keep them waiting for the next run's
      // start.
      return true;
    };
  }
  // The connections, callbacks and clock are static and outlive the fixture. onEarned holds this
  // fixture's pointer, so left in place it would write into a destroyed `told` during a later
  // test.
  void TearDown() override {
    records::RunRecorder::Disconnect();
    records::DailyChallenge::Leave();
    Achievements::onEarned = nullptr;
    Achievements::allKnivesUnlocked = nullptr;
    engine::WallClock::Set(nullptr);
  }
  std::vector<std::string> told;
};

TEST_P(AchievementRun, EarnsWhatTheRunMeets) {
  const AchievementCase& c = GetParam();
  for (const StoredValue& v : c.stored) {
    std::string value = v.value;
    if (value.find('-') == std::string::npos)
      engine::Prefs::SetInt(v.key, std::stoi(value));
    else
      engine::Prefs::SetString(v.key, value);
  }
  // Taken once the store is filled and before any event, so that the difference after the run is
  // what the run itself earned.
  std::set<std::string> before;
  for (const auto& a : Achievements::Table())
    if (Achievements::Earned(a.id)) before.insert(a.id);
  const bool allKnives = c.allKnives;
  Achievements::allKnivesUnlocked = [allKnives] { return allKnives; };
  // Entered after the stored values are in and before the script's start, so the last day and
  // streak are in place when the daily run begins.
  if (c.daily) records::DailyChallenge::Enter();
  Play(c.run);

  std::set<std::string> now;
  for (const auto& a : Achievements::Table())
    if (Achievements::Earned(a.id) && !before.count(a.id)) now.insert(a.id);
  EXPECT_EQ(now, c.earned);
  // Each told once, with today's date stored; one earned before keeps its own day.
  EXPECT_EQ(std::set<std::string>(told.begin(), told.end()), now);
  // The sets above hide repeats: an id told twice gives the same set, but a size of 2 against 1.
  EXPECT_EQ(told.size(), now.size());
  for (const std::string& id : now)
    EXPECT_EQ(Achievements::EarnedDay(id), "2027-01-05") << id;
  // A case that stores an earlier achievement has to use this date.
  for (const std::string& id : before)
    EXPECT_EQ(Achievements::EarnedDay(id), "2026-12-01") << id;
}

INSTANTIATE_TEST_SUITE_P(Achievements, AchievementRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores here. The cast
                           // matters because std::isalnum is undefined for a negative char.
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

class AchievementsTest : public testsupport::EngineTest {};

// A run played back (a replay) leaves the recorder unconnected: it earns and counts nothing.
TEST_F(AchievementsTest, ARunWithTheRecorderLeftUnconnectedCountsNothing) {
  records::RunRecorder::Disconnect();
  // The script beats all four bosses and passes stage 20, so with the recorder connected it would
  // earn plenty.
  Play("start throw stick" + ClearTo(20) + " end 200 21");
  EXPECT_EQ(Achievements::EarnedCount(), 0);
  // Asks for the key, not its value, since a stored zero would already be a trace of the run.
  EXPECT_FALSE(engine::Prefs::HasKey("Stats_RunsPlayed"));
  EXPECT_FALSE(engine::Prefs::HasKey("Board_Runs"));
}

// Earned at a run's end, with nothing able to show it: it waits, and is told once, as the next
// run starts.
TEST_F(AchievementsTest, WhatCouldNotBeToldIsToldAtTheNextRunsStart) {
  records::RunRecorder::Connect();
  bool canTell = false;
  // One inner list for each call that was accepted, so the comparison below also proves that both
  // ids came in a single call.
  std::vector<std::vector<std::string>> told;
  Achievements::onEarned = [&](const std::vector<const records::AchievementDef*>& all) {
    if (!canTell) return false;
    told.emplace_back();
    for (const records::AchievementDef* a : all)
      told.back().push_back(a->id);
    return true;
  };
  Play("start" + ClearTo(4) + " boss 5 Cheddar_Moon end 30 6");
  EXPECT_TRUE(Achievements::Earned("first_boss"));
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(Achievements::UntoldCount(), 2u);
  canTell = true;
  Play("start");
  EXPECT_EQ(told, (std::vector<std::vector<std::string>>{{"first_boss", "boss_cheddar"}}));
  // Nothing is waiting any more, so this start must not add a second call.
  Play("start");
  EXPECT_EQ(told.size(), 1u);
  records::RunRecorder::Disconnect();
  // The callback refers to canTell and told, which end with this test, so it has to go before they
  // do.
  Achievements::onEarned = nullptr;
}

}  // namespace
