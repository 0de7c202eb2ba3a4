// The player's achievements: a fixed table, each earned once, with the day it was earned stored
// under "Ach_" + its id ("YYYY-MM-DD"). The run recorder (RunRecorder) checks the table as the
// run's events come in; the scene setup sets onEarned to tell the player (a toast and a sound).
// What cannot be told at once (the run is over and its game-over view is up, or no scene can show
// it) waits, and is told at the next chance (TellUntold: a run starting, the home screen opening).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace records {

// What the checks read: the statistics over all runs, the run in play and the daily streak.
struct AchievementFacts {
  int bossesBeaten = 0;
  std::vector<std::string> bossesBeatenByName;  // the names beaten at least once
  int applesSliced = 0;
  int knivesStuck = 0;
  int runsPlayed = 0;
  int runStage = 0;  // the stage the run in play has reached
  bool runContinued = false;
  int dailyStreak = 0;
  bool dailyScoredFinished = false;  // a scored daily run has ended
  bool allKnivesUnlocked = false;
};

struct AchievementDef {
  const char* id;
  const char* title;
  const char* what;  // how it is earned, as the panel shows it
  bool (*met)(const AchievementFacts&);
  const char* boss = nullptr;  // the boss to beat, for one of each boss
};

class Achievements {
 public:
  static const std::vector<AchievementDef>& Table();
  // The day it was earned, or empty while locked.
  static std::string EarnedDay(const std::string& id);
  static bool Earned(const std::string& id) { return !EarnedDay(id).empty(); }
  static int EarnedCount();
  // Earns every achievement of the table whose check `facts` meets and that is still locked,
  // stamped with today, and tells them (TellUntold). Returns the ids earned now.
  static std::vector<std::string> Check(const AchievementFacts& facts);
  // Tells onEarned the achievements earned and not told yet, all together, in table order; they
  // stay untold when it answers false (or is unset).
  static void TellUntold();
  static size_t UntoldCount() { return _untold.size(); }

  // Told of the achievements just earned (one or more, in table order); answers whether the
  // player was told. Set by the scene setup.
  static inline std::function<bool(const std::vector<const AchievementDef*>&)> onEarned;
  // Whether every knife of the shops is unlocked (the shops are above the records). Set by the
  // scene setup; unset reads as no.
  static inline std::function<bool()> allKnivesUnlocked;

 private:
  static inline std::vector<const AchievementDef*> _untold;
};

}  // namespace records
