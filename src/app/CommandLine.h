// The game's command line: its options, read with CLI11.
//
// The contract: a bad option (unknown, a missing or malformed value, a value out of range or not
// among the choices) prints "timberstrike: <what is wrong>" and a pointer to --help on the error
// stream and exits with status 2; --help prints the options and --version the version on the
// output stream, and both exit with status 0.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace app {

struct Options {
  std::string dataDir;  // empty: the platform's default save folder
  uint64_t seed = 0;
  bool seedGiven = false;
  bool headless = false;
  int64_t frames = -1;  // < 0: until stopped
  bool autoplay = false;
  int stages = 0;
  std::string remoteHost;
  std::string ads = "both";
  std::string script;
  std::string replay;  // a replay file to play (in the window, or headless: its result line)
  int width = 540;
  int height = 960;
  bool sizeGiven = false;  // --width or --height: the stored window size is not used
  bool fullscreen = false;
  // --log-level: "error", "warning", "info" or "debug"; empty: TS_LOG_LEVEL, else "warning".
  std::string logLevel;
};

struct CommandLine {
  Options options;
  // Set when the program should exit now with this status (help, version, a bad option); the
  // text has been printed.
  std::optional<int> exitStatus;
};

// A seed as the command line takes it: decimal digits only, 0 to 2^64-1; nullopt otherwise.
std::optional<uint64_t> ParseSeed(std::string_view text);

// The console's log level: `option` when given, else the environment's TS_LOG_LEVEL (`env`, may
// be null) when it names a level, else warning. `envRefused` is set when TS_LOG_LEVEL was set to
// something that names no level.
engine::LogLevel ChooseLogLevel(const std::string& option, const char* env, bool* envRefused);

// Reads argv (argv[0] is the program). Help and version go to `out`, problems to `err`.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace app
