#include "records/Achievements.h"

#include <algorithm>

#include "engine/store/SettingsStore.h"
#include "records/DailyChallenge.h"

namespace records {

namespace {

bool Beat(const AchievementFacts& f, const char* name) {
  return std::find(f.bossesBeatenByName.begin(), f.bossesBeatenByName.end(), name) !=
         f.bossesBeatenByName.end();
}

// The bosses as the content names them: an achievement each.
#define TS_BOSS(id, name, title)                                                           \
  {                                                                                        \
    id, title, "Beat " name, [](const AchievementFacts& f) { return Beat(f, name); }, name \
  }

// Chosen by the measured difficulty: a bot with perfect timing clears every stage, a masher
// almost never passes the first boss, so the first boss is a real first goal and stage 20 (past
// four bosses) a long one.
const std::vector<AchievementDef> kTable = {
    {"first_boss", "BOSS SLAYER", "Beat your first boss",
     [](const AchievementFacts& f) { return f.bossesBeaten >= 1; }},
    TS_BOSS("boss_cheddar", "Cheddar Moon", "MOON BITER"),
    TS_BOSS("boss_zesta", "Queen Zesta", "ZEST PEELER"),
    TS_BOSS("boss_sprinkle", "Baron Sprinkle", "SUGAR RUSH"),
    TS_BOSS("boss_grumble", "Grumblestump", "STUMP SPLITTER"),
    TS_BOSS("boss_ember", "The Ember Warden", "FIREBREAKER"),
    {"stage_10", "DEEP CUT", "Reach stage 10",
     [](const AchievementFacts& f) { return f.runStage >= 10; }},
    {"stage_20", "TIMBER MASTER", "Reach stage 20",
     [](const AchievementFacts& f) { return f.runStage >= 20; }},
    {"clean_10", "NO SECOND CHANCE", "Pass stage 10 without a continue",
     [](const AchievementFacts& f) { return f.runStage > 10 && !f.runContinued; }},
    {"apples_100", "ORCHARD", "Slice 100 apples",
     [](const AchievementFacts& f) { return f.applesSliced >= 100; }},
    {"knives_500", "KNIFE RAIN", "Stick 500 knives",
     [](const AchievementFacts& f) { return f.knivesStuck >= 500; }},
    {"runs_25", "REGULAR", "Play 25 runs",
     [](const AchievementFacts& f) { return f.runsPlayed >= 25; }},
    {"all_knives", "COLLECTOR", "Unlock every knife",
     [](const AchievementFacts& f) { return f.allKnivesUnlocked; }},
    {"daily_1", "DAILY BREAD", "Finish a daily challenge",
     [](const AchievementFacts& f) { return f.dailyScoredFinished; }},
    {"streak_7", "WEEK OF WOOD", "Play the daily 7 days in a row",
     [](const AchievementFacts& f) { return f.dailyStreak >= 7; }},
};

#undef TS_BOSS

std::string KeyOf(const std::string& id) {
  return "Ach_" + id;
}

}  // namespace

const std::vector<AchievementDef>& Achievements::Table() {
  return kTable;
}

std::string Achievements::EarnedDay(const std::string& id) {
  std::string day = engine::Prefs::GetString(KeyOf(id), "");
  // A damaged stamp still says it was earned; it shows without a day.
  if (day.empty() || DailyChallenge::IsDayKey(day)) return day;
  return "?";
}

int Achievements::EarnedCount() {
  int n = 0;
  for (const AchievementDef& a : kTable)
    if (Earned(a.id)) ++n;
  return n;
}

std::vector<std::string> Achievements::Check(const AchievementFacts& facts) {
  std::vector<std::string> earned;
  for (const AchievementDef& a : kTable) {
    if (Earned(a.id) || !a.met(facts)) continue;
    engine::Prefs::SetString(KeyOf(a.id), DailyChallenge::Today());
    earned.emplace_back(a.id);
    _untold.push_back(&a);
  }
  if (!earned.empty()) TellUntold();
  return earned;
}

void Achievements::TellUntold() {
  if (_untold.empty() || !onEarned) return;
  // Handed over as a copy: a handler that earns more (or tells again) cannot pull the list from
  // under itself.
  std::vector<const AchievementDef*> told = _untold;
  if (onEarned(told))
    std::erase_if(_untold, [&told](const AchievementDef* a) {
      return std::find(told.begin(), told.end(), a) != told.end();
    });
}

}  // namespace records
