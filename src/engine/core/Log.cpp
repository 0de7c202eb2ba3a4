#include "engine/core/Log.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct LogState {
  bool console = true;
  LogLevel consoleLevel = LogLevel::Info;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The lines written lately, so a repeat within a minute is counted instead of written. Lines may
// come from worker threads, hence the lock.
struct Repeats {
  struct Seen {
    double at = 0.0;     // when its minute began
    int written = 0;     // lines written in that minute
    long long held = 0;  // repeats not written in it
  };
  std::mutex mutex;
  std::function<double()> clock;
  std::map<std::string, Seen, std::less<>> lines;
};

Repeats& RepeatState() {
  static Repeats repeats;
  return repeats;
}

// How many distinct lines are remembered; past it the ones older than a minute are forgotten.
constexpr size_t kMaxRemembered = 4096;

// `text` cut to Log::kMaxLineChars bytes, at a character boundary, saying how much was left out.
std::string Cut(std::string_view text) {
  if (text.size() <= Log::kMaxLineChars) return std::string(text);
  std::string tail = " [" + std::to_string(text.size()) + " bytes, cut]";
  size_t keep = Log::kMaxLineChars - tail.size();
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
    --keep;
  return std::string(text.substr(0, keep)) + tail;
}

// Whether the line is written now; when it is, `*held` is how many repeats were held back.
bool Admit(LogLevel level, const std::string& text, long long* held) {
  *held = 0;
  if (level == LogLevel::Info) return true;
  Repeats& r = RepeatState();
  std::lock_guard<std::mutex> lock(r.mutex);
  const double now = r.clock ? r.clock() : SteadySeconds();
  std::string key = std::string(1, static_cast<char>('0' + static_cast<int>(level))) + text;
  auto it = r.lines.find(key);
  if (it != r.lines.end() && std::fabs(now - it->second.at) < Log::kRepeatSeconds) {
    if (it->second.written < Log::kRepeatsWritten) {
      ++it->second.written;
      return true;
    }
    ++it->second.held;
    return false;
  }
  if (it != r.lines.end()) *held = it->second.held;
  if (it == r.lines.end() && r.lines.size() >= kMaxRemembered) {
    std::erase_if(r.lines, [now](const auto& entry) {
      return std::fabs(now - entry.second.at) >= Log::kRepeatSeconds;
    });
    if (r.lines.size() >= kMaxRemembered) r.lines.clear();
  }
  r.lines[std::move(key)] = Repeats::Seen{now, 1, 0};
  return true;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

std::optional<LogLevel> LogLevelFromName(std::string_view name) {
  for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    if (name == LogLevelName(level)) return level;
  return std::nullopt;
}

namespace Log {

void Write(LogLevel level, std::string_view raw) {
  std::string text = Cut(raw);
  long long held = 0;
  if (!Admit(level, text, &held)) return;
  if (held > 0)
    text += " (" + std::to_string(held) + (held == 1 ? " more time" : " more times") +
            " since the last one)";
  LogState& s = State();
  if (s.console && level >= s.consoleLevel) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  if (s.sinks.empty()) return;
  LogLine line{level, std::move(text)};
  // A sink may detach itself while we walk, so walk a copy.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks)
    sink(line);
}

void Debug(std::string_view text) {
  Write(LogLevel::Debug, text);
}
void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
  Write(LogLevel::Error, text);
}
void SetConsoleEnabled(bool enabled) {
  State().console = enabled;
}
void SetConsoleLevel(LogLevel level) {
  State().consoleLevel = level;
}
LogLevel ConsoleLevel() {
  return State().consoleLevel;
}

void SetRepeatClock(std::function<double()> seconds) {
  Repeats& r = RepeatState();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.clock = std::move(seconds);
  r.lines.clear();
}

void ForgetRepeats() {
  Repeats& r = RepeatState();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.lines.clear();
}

int AddSink(Sink sink) {
  LogState& s = State();
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

}  // namespace Log

LogCapture::LogCapture() {
  Log::ForgetRepeats();
  _id = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(_id);
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const auto& l : _lines)
    n += (l.level == level && l.text == text) ? 1 : 0;
  return n;
}

int LogCapture::CountLevel(LogLevel level) const {
  int n = 0;
  for (const auto& l : _lines)
    n += l.level == level ? 1 : 0;
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& l : _lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
