/*
 * Maps each statistic to one integer key and funnels the counters through a shared read and a
 * shared saturating add. The longest run is the exception, being a maximum and not a sum. Each
 * change is a read followed by a write to the settings store, so callers batch frequent events and
 * pass a count.
 */
#include "records/PlayerStats.h"

#include <cmath>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/store/SettingsStore.h"

namespace records {

namespace {

constexpr const char* kRuns = "Stats_RunsPlayed";
constexpr const char* kThrown = "Stats_KnivesThrown";
constexpr const char* kStuck = "Stats_KnivesStuck";
constexpr const char* kApples = "Stats_ApplesSliced";
constexpr const char* kStages = "Stats_StagesCleared";
constexpr const char* kLongest = "Stats_LongestRun";
constexpr const char* kPlay = "Stats_PlaySeconds";
constexpr const char* kBossPrefix = "Stats_Boss_";
constexpr const char* kBosses = "Stats_BossesBeaten";

// Keys as views: most are longer than a short string's inline room, and a count written in play
// should not allocate for its key.
int Read(std::string_view key) {
  int v = engine::Prefs::GetInt(key, 0);
  // Since Add builds on this, a damaged count also heals on its next increase: a stored -5 plus 1
  // is written as 1.
  return v < 0 ? 0 : v;
}

void Add(std::string_view key, int delta) {
  engine::Prefs::SetInt(key, engine::math::SaturatingAdd(Read(key), delta));
}

}  // namespace

int PlayerStats::RunsPlayed() {
  return Read(kRuns);
}
int PlayerStats::KnivesThrown() {
  return Read(kThrown);
}
int PlayerStats::KnivesStuck() {
  return Read(kStuck);
}
int PlayerStats::ApplesSliced() {
  return Read(kApples);
}
int PlayerStats::StagesCleared() {
  return Read(kStages);
}
int PlayerStats::LongestRun() {
  return Read(kLongest);
}
int PlayerStats::PlaySeconds() {
  return Read(kPlay);
}
int PlayerStats::BossBeaten(const std::string& name) {
  // The joined key is a temporary that lives until the full expression ends, so the view Read
  // takes stays valid during the call.
  return Read(kBossPrefix + name);
}
int PlayerStats::BossesBeaten() {
  return Read(kBosses);
}

void PlayerStats::AddRun() {
  Add(kRuns, 1);
}
void PlayerStats::AddKnivesThrown(int n) {
  // Skips the store write when there is nothing to add, and keeps a negative argument from
  // lowering the count.
  if (n > 0) Add(kThrown, n);
}
void PlayerStats::AddKnivesStuck(int n) {
  if (n > 0) Add(kStuck, n);
}
void PlayerStats::AddApplesSliced(int n) {
  if (n > 0) Add(kApples, n);
}
void PlayerStats::AddStageCleared() {
  Add(kStages, 1);
}
void PlayerStats::AddBossBeaten(const std::string& name) {
  Add(kBossPrefix + name, 1);
  // The total has its own key and is not summed from the names, so it must rise together with the
  // per-name count.
  Add(kBosses, 1);
}
void PlayerStats::ReachStage(int stage) {
  if (stage > Read(kLongest)) engine::Prefs::SetInt(kLongest, stage);
}
void PlayerStats::AddPlaySeconds(double seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0.0)) return;
  double whole = std::floor(seconds + 0.5);
  // Rounds to the nearest second, so 89.5 adds 90. The cap comes before the cast because
  // converting a double outside the int range is undefined.
  Add(kPlay, whole > 2.0e9 ? 2000000000 : static_cast<int>(whole));
}

}  // namespace records
