#include "records/RunRecorder.h"

#include <string>
#include <vector>

#include "records/Achievements.h"
#include "records/DailyChallenge.h"
#include "records/GameEvents.h"
#include "records/Leaderboard.h"
#include "records/PlayerStats.h"

namespace records {

namespace {

struct Connection {
  int runStarted = 0;
  int knifeThrown = 0;
  int knifeStuck = 0;
  int appleSliced = 0;
  int stageCleared = 0;
  int bossBeaten = 0;
  int continueTaken = 0;
  int runEnded = 0;
};
Connection connection;

// The run in play, as the achievements read it.
struct RunState {
  int stage = 0;
  bool continued = false;
  bool dailyFinished = false;
};
RunState run;

// What the run in play has thrown, stuck and sliced since the counts were last stored.
struct Unstored {
  int thrown = 0;
  int stuck = 0;
  int apples = 0;
};
Unstored unstored;

void StoreCounts() {
  PlayerStats::AddKnivesThrown(unstored.thrown);
  PlayerStats::AddKnivesStuck(unstored.stuck);
  PlayerStats::AddApplesSliced(unstored.apples);
  unstored = {};
}

// The boss names the achievements know, beaten at least once.
std::vector<std::string> BossesBeaten() {
  std::vector<std::string> names;
  for (const AchievementDef& a : Achievements::Table())
    if (a.boss && PlayerStats::BossBeaten(a.boss) > 0) names.emplace_back(a.boss);
  return names;
}

void CheckAchievements() {
  AchievementFacts f;
  f.bossesBeaten = PlayerStats::BossesBeaten();
  f.bossesBeatenByName = BossesBeaten();
  f.applesSliced = PlayerStats::ApplesSliced();
  f.knivesStuck = PlayerStats::KnivesStuck();
  f.runsPlayed = PlayerStats::RunsPlayed();
  f.runStage = run.stage;
  f.runContinued = run.continued;
  f.dailyStreak = DailyChallenge::CurrentStreak();
  f.dailyScoredFinished = run.dailyFinished;
  f.allKnivesUnlocked = Achievements::allKnivesUnlocked && Achievements::allKnivesUnlocked();
  Achievements::Check(f);
}

void OnRunStarted() {
  StoreCounts();  // a run left without an end (the home screen from the pause panel)
  run = {};
  run.stage = 1;
  PlayerStats::AddRun();
  PlayerStats::ReachStage(1);
  DailyChallenge::StartAttempt();
  CheckAchievements();
  Achievements::TellUntold();
}

void OnStageCleared(int stage) {
  run.stage = stage + 1;
  StoreCounts();
  PlayerStats::AddStageCleared();
  PlayerStats::ReachStage(run.stage);
  CheckAchievements();
}

void OnRunEnded(const RunResult& r) {
  run.stage = r.stage;
  run.continued = run.continued || r.continued;
  StoreCounts();
  PlayerStats::ReachStage(r.stage);
  PlayerStats::AddPlaySeconds(r.playSeconds);
  BoardEntry entry{r.score, r.stage, DailyChallenge::Today(), r.knife};
  Leaderboard::Add(Board::Runs, entry);
  if (DailyChallenge::Active() && DailyChallenge::CurrentAttemptScored()) {
    DailyChallenge::EndAttempt(r.score, r.stage);
    entry.day = DailyChallenge::LastDay();
    Leaderboard::Add(Board::Daily, entry);
    run.dailyFinished = true;
  }
  CheckAchievements();
}

}  // namespace

void RunRecorder::Connect() {
  Disconnect();
  connection.runStarted = GameEvents::runStarted.Connect(OnRunStarted);
  connection.knifeThrown = GameEvents::knifeThrown.Connect([] { ++unstored.thrown; });
  // A throw, a stick and an apple are counted in memory and stored as the stage ends, where what
  // they earn is checked: a hit in play writes nothing of the records.
  connection.knifeStuck = GameEvents::knifeStuck.Connect([](engine::Vector2) { ++unstored.stuck; });
  connection.appleSliced = GameEvents::appleSliced.Connect([] { ++unstored.apples; });
  connection.stageCleared = GameEvents::stageCleared.Connect(OnStageCleared);
  connection.bossBeaten = GameEvents::bossBeaten.Connect([](const std::string& name) {
    PlayerStats::AddBossBeaten(name);
    CheckAchievements();
  });
  connection.continueTaken = GameEvents::continueTaken.Connect([] { run.continued = true; });
  connection.runEnded = GameEvents::runEnded.Connect(OnRunEnded);
}

void RunRecorder::Disconnect() {
  StoreCounts();
  GameEvents::runStarted.Disconnect(connection.runStarted);
  GameEvents::knifeThrown.Disconnect(connection.knifeThrown);
  GameEvents::knifeStuck.Disconnect(connection.knifeStuck);
  GameEvents::appleSliced.Disconnect(connection.appleSliced);
  GameEvents::stageCleared.Disconnect(connection.stageCleared);
  GameEvents::bossBeaten.Disconnect(connection.bossBeaten);
  GameEvents::continueTaken.Disconnect(connection.continueTaken);
  GameEvents::runEnded.Disconnect(connection.runEnded);
  connection = {};
}

bool RunRecorder::Connected() {
  return connection.runStarted != 0;
}

void RunRecorder::CheckStanding() {
  StoreCounts();
  RunState kept = run;
  run = {};
  CheckAchievements();
  run = kept;
  Achievements::TellUntold();
}

}  // namespace records
