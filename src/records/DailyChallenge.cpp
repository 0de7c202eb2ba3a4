#include "records/DailyChallenge.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/store/SettingsStore.h"

namespace records {

namespace {

constexpr const char* kLastDayKey = "Daily_LastDay";
constexpr const char* kStreakKey = "Daily_Streak";
constexpr const char* kDayBestKey = "Daily_DayBest";

bool ParseDay(const std::string& text, engine::CalendarDate* date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  auto field = [&text](size_t at, size_t len, int* out) {
    for (size_t i = at; i < at + len; ++i)
      if (text[i] < '0' || text[i] > '9') return false;
    return std::from_chars(text.data() + at, text.data() + at + len, *out).ec == std::errc{};
  };
  engine::CalendarDate d;
  if (!field(0, 4, &d.year) || !field(5, 2, &d.month) || !field(8, 2, &d.day)) return false;
  if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return false;
  // A day past the month's end (2027-02-30) comes back as another day.
  engine::CalendarDate back = engine::WallClock::ToDate(engine::WallClock::FromDate(d));
  if (back.year != d.year || back.month != d.month || back.day != d.day) return false;
  *date = d;
  return true;
}

}  // namespace

std::string DailyChallenge::DayKey(const engine::CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100,
                date.day % 100);
  return text;
}

std::string DailyChallenge::Today() {
  return DayKey(engine::WallClock::Today());
}

bool DailyChallenge::IsDayKey(const std::string& text) {
  engine::CalendarDate d;
  return ParseDay(text, &d);
}

std::string DailyChallenge::DayBefore(const std::string& day) {
  engine::CalendarDate d;
  if (!ParseDay(day, &d)) return {};
  d.hour = 12;  // noon: a day back is the day before whatever the seconds of the day
  return DayKey(engine::WallClock::ToDate(engine::WallClock::FromDate(d) - 86400.0));
}

uint64_t DailyChallenge::SeedOf(const std::string& day) {
  // FNV-1a over the text, then a splitmix64 finish so near days give far seeds. Fixed by this
  // code alone: every build and every platform gives the same seed for a day.
  uint64_t h = 14695981039346656037ULL;
  for (unsigned char c : "daily " + day) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  h += 0x9E3779B97F4A7C15ULL;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
  h ^= h >> 31;
  return h == 0 ? 1 : h;
}

void DailyChallenge::Enter() {
  _day = Today();
}

void DailyChallenge::Leave() {
  _day.reset();
  _scored = false;
}

std::optional<uint64_t> DailyChallenge::RunSeed() {
  if (!_day) return std::nullopt;
  return SeedOf(*_day);
}

std::string DailyChallenge::LastDay() {
  std::string day = engine::Prefs::GetString(kLastDayKey, "");
  return IsDayKey(day) ? day : std::string();
}

int DailyChallenge::Streak() {
  int streak = engine::Prefs::GetInt(kStreakKey, 0);
  return streak < 0 ? 0 : streak;
}

int DailyChallenge::CurrentStreak() {
  std::string last = LastDay();
  std::string today = Today();
  if (last.empty() || (last != today && last != DayBefore(today))) return 0;
  return Streak();
}

bool DailyChallenge::TodayOpen() {
  // A day key compares as its date. A clock set back before the last scored day gives no new
  // attempt: the same day cannot be scored twice by moving the clock.
  return LastDay() < Today();
}

bool DailyChallenge::NextAttemptScored() {
  return _day && LastDay() < *_day;
}

bool DailyChallenge::StartAttempt() {
  if (!_day) {
    _scored = false;
    return false;
  }
  std::string last = LastDay();
  // The run's day is the day Daily was tapped: a run across midnight stays that day's.
  _scored = last < *_day;
  if (!_scored) return false;
  int streak = last == DayBefore(*_day) ? Streak() + 1 : 1;
  engine::Prefs::SetInt(kStreakKey, streak < 1 ? 1 : streak);
  engine::Prefs::SetString(kLastDayKey, *_day);
  return true;
}

void DailyChallenge::EndAttempt(int score, int stage) {
  if (!_day || !_scored) return;
  engine::Prefs::SetString(kDayBestKey,
                           *_day + " " + std::to_string(score) + " " + std::to_string(stage));
}

DailyChallenge::DayBest DailyChallenge::LastDayBest() {
  std::istringstream in(engine::Prefs::GetString(kDayBestKey, ""));
  DayBest best;
  std::string extra;
  if (!(in >> best.day >> best.score >> best.stage) || (in >> extra) || !IsDayKey(best.day) ||
      best.score < 0 || best.stage < 0)
    return {};
  return best;
}

}  // namespace records
