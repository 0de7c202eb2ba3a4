// The engine's log: debug, info, warning and error lines. Lines go to every attached sink; by
// default that is the console (stderr). Tests attach a LogCapture to assert on exact texts.
//
// A line longer than kMaxLineChars bytes is cut to that length (at a character boundary), ending
// with " [N bytes, cut]". A warning or error line (same level, same text) is written at most
// kRepeatsWritten times in kRepeatSeconds; later repeats in that span are counted, not written,
// and the first line after it ends with " (N more times since the last one)". So a flood of one
// failure is one line a minute with a count, while the few repeats an event gives (a line the
// game's rules write on each event) still show one by one. Info lines are never held back.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// From the most to the least talkative; the console shows a level and those after it.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

const char* LogLevelName(LogLevel level);
// The level a name gives ("debug", "info", "warning", "error"); nullopt for any other text.
std::optional<LogLevel> LogLevelFromName(std::string_view name);

namespace Log {

void Debug(std::string_view text);
inline constexpr size_t kMaxLineChars = 1000;
inline constexpr double kRepeatSeconds = 60.0;
inline constexpr int kRepeatsWritten = 10;

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Console output can be switched off (tests, benchmarks); sinks still see every line.
void SetConsoleEnabled(bool enabled);
// The lowest level written to the console (sinks see everything); Info until set.
void SetConsoleLevel(LogLevel level);
LogLevel ConsoleLevel();

// The clock (seconds, any epoch) the repeat count reads; empty: the steady clock. Forgets the
// lines seen so far. For tests.
void SetRepeatClock(std::function<double()> seconds);
// Forgets the lines seen so far: the next of each is written as if it were new.
void ForgetRepeats();

using Sink = std::function<void(const LogLine&)>;
// Returns an id for RemoveSink. Main thread only.
int AddSink(Sink sink);
void RemoveSink(int id);

}  // namespace Log

// Collects every line logged while it lives. Main thread only. Creating one forgets the repeats
// seen so far (Log::ForgetRepeats), so what it sees does not depend on lines logged before it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  // Number of lines with exactly this level and text.
  int Count(LogLevel level, std::string_view text) const;
  // Number of lines of this level (any text).
  int CountLevel(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  int _id;
};

}  // namespace engine
