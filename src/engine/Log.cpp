/*
 * Writes a line to stderr and to the registered sinks, with the settings and the sink list in one
 * function-local state. The console switch and level filter stderr alone; sinks get lines of every
 * level. LogCapture is such a sink: it registers on construction, gathers lines and answers
 * questions about them until its destructor takes it out.
 */
#include "engine/Log.h"

#include <cstdio>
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
  // Matches the exact lower-case names: "warning" gives Warning, while "Warning" or "warn" gives
  // nullopt.
  for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    if (name == LogLevelName(level)) return level;
  return std::nullopt;
}

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.console && level >= s.consoleLevel) {
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  if (s.sinks.empty()) return;
  LogLine line{level, std::string(text)};
  // A sink may detach itself while we walk, so walk a copy.
  auto sinks = s.sinks;
  // A sink removed by an earlier one during this walk still gets this line, since the copy holds
  // it.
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

int AddSink(Sink sink) {
  LogState& s = State();
  // Ids count up and are not reused after a removal, so a stale id cannot remove a later sink.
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
  // The sink keeps this object's address, which is why the destructor must remove it.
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
