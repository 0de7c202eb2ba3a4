// The player's statistics over every run, in the settings store under keys of their own (written
// through at once, each count only ever rising):
//   "Stats_RunsPlayed", "Stats_KnivesThrown", "Stats_KnivesStuck", "Stats_ApplesSliced",
//   "Stats_StagesCleared", "Stats_LongestRun" (the furthest stage a run reached),
//   "Stats_PlaySeconds" (whole seconds of play), "Stats_Boss_" + a boss's name (times beaten).
// Counts stop at the int range; a damaged (negative) value reads as 0. The run recorder adds a
// run's knives and apples as each stage ends (and as the run ends or is left), not on every hit: a
// throw in play writes nothing, and a run killed mid-stage loses at most that stage's counts.
#pragma once

#include <string>

namespace records {

struct PlayerStats {
  static int RunsPlayed();
  static int KnivesThrown();
  static int KnivesStuck();
  static int ApplesSliced();
  static int StagesCleared();
  static int LongestRun();
  static int PlaySeconds();
  static int BossBeaten(const std::string& name);
  // Bosses beaten, all names together.
  static int BossesBeaten();

  static void AddRun();
  static void AddKnivesThrown(int n);
  static void AddKnivesStuck(int n);
  static void AddApplesSliced(int n);
  static void AddStageCleared();
  static void AddBossBeaten(const std::string& name);
  // Raises the longest run to `stage` when it is further.
  static void ReachStage(int stage);
  static void AddPlaySeconds(double seconds);
};

}  // namespace records
