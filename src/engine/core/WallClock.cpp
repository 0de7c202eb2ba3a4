/*
 * Serves local time as a plain count of seconds, from the system clock or from a function
 * installed in its place, and converts between that count, UTC seconds and calendar fields. The
 * replacement lives in one function-local static without a lock, so callers must not set and read
 * it from two threads at once.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>

namespace engine {

namespace {

struct ClockState {
  std::function<double()> source;
  // Shared with the function in `source` while the clock is fixed, so Advance moves the value that
  // function returns; null otherwise, which makes Advance do nothing.
  std::shared_ptr<double> fixed;
};

ClockState& State() {
  static ClockState s;
  return s;
}

double SystemLocalSeconds() {
  auto now = std::chrono::system_clock::now();
  double utc = std::chrono::duration<double>(now.time_since_epoch()).count();
  std::time_t whole = static_cast<std::time_t>(std::floor(utc));
  std::tm local{};
  localtime_r(&whole, &local);
  // timegm reads the local fields as if they were UTC: exactly "local time without conversion".
  std::time_t asUtc = timegm(&local);
  return static_cast<double>(asUtc) + (utc - std::floor(utc));
}

}  // namespace

double WallClock::NowLocalSeconds() {
  auto& s = State();
  return s.source ? s.source() : SystemLocalSeconds();
}

void WallClock::Set(std::function<double()> localSeconds) {
  State().fixed.reset();
  State().source = std::move(localSeconds);
}

void WallClock::SetFixed(double localSeconds) {
  auto fixed = std::make_shared<double>(localSeconds);
  State().source = [fixed] { return *fixed; };
  State().fixed = fixed;
}

void WallClock::Advance(double seconds) {
  if (State().fixed) *State().fixed += seconds;
}

// Splits the count into fields without a zone, then has mktime read them as local time: two hours
// ahead of UTC, 7200 becomes 02:00 and returns 0.
double WallClock::LocalToUtc(double localSeconds) {
  double whole = std::floor(localSeconds);
  std::time_t t = static_cast<std::time_t>(whole);
  std::tm fields{};
  gmtime_r(&t, &fields);
  fields.tm_isdst = -1;  // let the zone rules decide
  return static_cast<double>(std::mktime(&fields)) + (localSeconds - whole);
}

double WallClock::UtcToLocal(double utcSeconds) {
  double whole = std::floor(utcSeconds);
  std::time_t t = static_cast<std::time_t>(whole);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<double>(timegm(&local)) + (utcSeconds - whole);
}

CalendarDate WallClock::ToDate(double localSeconds) {
  // Floor, not a bare cast, keeps moments before 1970 in their own second: -0.5 becomes -1, which
  // is 23:59:59.
  std::time_t whole = static_cast<std::time_t>(std::floor(localSeconds));
  std::tm t{};
  gmtime_r(&whole, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}

double WallClock::FromDate(const CalendarDate& d) {
  std::tm t{};
  t.tm_year = d.year - 1900;
  t.tm_mon = d.month - 1;
  t.tm_mday = d.day;
  t.tm_hour = d.hour;
  t.tm_min = d.minute;
  t.tm_sec = d.second;
  return static_cast<double>(timegm(&t));
}

}  // namespace engine
