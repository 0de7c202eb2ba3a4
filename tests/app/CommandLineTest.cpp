// The command line: what each option reads into, what is refused (exit status 2, a message and
// a pointer to --help on the error stream) and --help / --version (exit status 0).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

using app::CommandLine;
using app::Options;

namespace {

// What one parse leaves behind, with the text of both streams copied out so that it can be checked
// after the streams are gone. An unset exitStatus means the options were accepted and the program
// goes on.
struct Parsed {
  CommandLine cl;
  std::string out;
  std::string err;
};

// Puts the program's name in argv[0], so `args` holds only what follows it. Only pointers are
// handed on, so the strings behind them must live until the call returns.
Parsed Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv{"timberstrike"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::ostringstream out, err;
  Parsed p;
  p.cl = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// "timberstrike MAJOR.MINOR.PATCH" and a newline.
bool IsVersionLine(const std::string& s) {
  const std::string head = "timberstrike ";
  // The 6 is the shortest ending, "0.0.0" and the newline: "timberstrike 1.2.3\n" has 13 + 6 = 19
  // characters. Testing the length first means `number` below has at least five characters, so its
  // front() and back() exist.
  if (s.rfind(head, 0) != 0 || s.size() < head.size() + 6 || s.back() != '\n') return false;
  // Drops the head and the newline: of 19 characters, 19 - 13 - 1 = 5 remain, "1.2.3".
  std::string number = s.substr(head.size(), s.size() - head.size() - 1);
  // Two dots that neither touch nor stand at an end leave exactly three runs of digits. "1..2" has
  // two dots as well, and fails on the "..".
  return std::count(number.begin(), number.end(), '.') == 2 && number.front() != '.' &&
         number.back() != '.' && number.find("..") == std::string::npos &&
         number.find_first_not_of("0123456789.") == std::string::npos;
}

TEST(CommandLine, NoOptionsGiveTheDefaults) {
  Parsed p = Parse({});
  ASSERT_FALSE(p.cl.exitStatus) << p.err;
  const Options& o = p.cl.options;
  EXPECT_EQ(o.dataDir, "") << "the platform's folder is chosen later";
  EXPECT_FALSE(o.seedGiven);
  EXPECT_FALSE(o.headless);
  // The command line cannot produce this value, as "--frames -1" is refused below; it therefore
  // tells an absent option from a given count. The same holds for the 0 of --stages.
  EXPECT_EQ(o.frames, -1);
  EXPECT_FALSE(o.autoplay);
  EXPECT_EQ(o.stages, 0);
  EXPECT_EQ(o.remoteHost, "");
  EXPECT_EQ(o.ads, "both");
  EXPECT_EQ(o.script, "");
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  EXPECT_FALSE(o.fullscreen);
  EXPECT_TRUE(p.out.empty() && p.err.empty());
}

TEST(CommandLine, EveryOptionIsRead) {
  // The numbers sit at the edges: the seed is the largest unsigned 64-bit value, the frame count
  // does not fit 32 bits, and 120 and 8192 are the smallest and largest sizes taken (119 and 8193
  // are refused below).
  Parsed p =
      Parse({"--data-dir", "save", "--seed", "18446744073709551615", "--headless", "--frames",
             "1000000000000", "--autoplay", "--stages", "12", "--remote-host", "[::1]:8080",
             "--ads", "second", "--width", "120", "--height", "8192", "--fullscreen"});
  ASSERT_FALSE(p.cl.exitStatus) << p.err;
  const Options& o = p.cl.options;
  EXPECT_EQ(o.dataDir, "save");
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.seed, 18446744073709551615ULL);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 1000000000000L);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.stages, 12);
  EXPECT_EQ(o.remoteHost, "[::1]:8080");
  EXPECT_EQ(o.ads, "second");
  EXPECT_EQ(o.width, 120);
  EXPECT_EQ(o.height, 8192);
  EXPECT_TRUE(o.fullscreen);

  // A seed of 0 given is still a given seed.
  Parsed zero = Parse({"--seed", "0"});
  EXPECT_TRUE(zero.cl.options.seedGiven);
  EXPECT_EQ(zero.cl.options.seed, 0u);
}

TEST(CommandLine, ChoicesAndHostsWithinTheRulesAreTaken) {
  // The word is kept exactly as typed, and case matters: "Both" is among the refused values below.
  for (const char* ads : {"both", "first", "second", "none"}) {
    Parsed p = Parse({"--ads", ads});
    EXPECT_FALSE(p.cl.exitStatus) << ads << ": " << p.err;
    EXPECT_EQ(p.cl.options.ads, ads);
  }
  for (const char* host : {"example.org", "127.0.0.1:8080", "localhost"}) {
    Parsed p = Parse({"--remote-host", host});
    EXPECT_FALSE(p.cl.exitStatus) << host << ": " << p.err;
    EXPECT_EQ(p.cl.options.remoteHost, host);
  }
}

TEST(CommandLine, TheLogLevelComesFromTheOptionElseTheEnvironmentElseIsWarning) {
  using engine::LogLevel;
  for (const char* level : {"error", "warning", "info", "debug"}) {
    Parsed p = Parse({"--log-level", level});
    EXPECT_FALSE(p.cl.exitStatus) << level << ": " << p.err;
    EXPECT_EQ(p.cl.options.logLevel, level);
  }
  // An option that was not given stays an empty string, which is how the first rows of the table
  // below hand it to ChooseLogLevel.
  EXPECT_EQ(Parse({}).cl.options.logLevel, "");
  // `refused` speaks of the environment's value only. "loud" is refused when the environment
  // decides, and the level falls back to Warning; with the option "debug" the same "loud" is not
  // looked at, so nothing is refused.
  struct Case {
    const char* option;
    const char* env;
    LogLevel level;
    bool refused;
  } cases[] = {
      {"", nullptr, LogLevel::Warning, false},  {"", "", LogLevel::Warning, false},
      {"", "debug", LogLevel::Debug, false},    {"", "error", LogLevel::Error, false},
      {"info", "error", LogLevel::Info, false}, {"error", nullptr, LogLevel::Error, false},
      {"", "loud", LogLevel::Warning, true},    {"debug", "loud", LogLevel::Debug, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so a call that never writes the flag fails in
    // every row.
    bool refused = !c.refused;
    EXPECT_EQ(app::ChooseLogLevel(c.option, c.env, &refused), c.level)
        << c.option << " / " << (c.env ? c.env : "(unset)");
    EXPECT_EQ(refused, c.refused) << c.option << " / " << (c.env ? c.env : "(unset)");
  }
}

TEST(CommandLine, ABadOptionSaysWhatIsWrongAndExitsWithTwo) {
  struct Case {
    std::vector<const char*> args;
    const char* said;  // in the message
  };
  // Several rows lie one step outside a limit: width 119 and 8193, stages 0, and the seed
  // 18446744073709551616, which is 2^64 and would wrap to 0 if the overflow went unnoticed.
  const Case cases[] = {
      {{"--width", "119"}, "--width"},
      {{"--width", "8193"}, "--width"},
      {{"--height", "100"}, "--height"},
      {{"--height", "9000"}, "--height"},
      {{"--stages", "0"}, "--stages"},
      {{"--frames", "-1"}, "--frames"},
      {{"--seed", "seven"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--seed", "99999999999999999999999"}, "--seed"},
      {{"--seed", "+5"}, "--seed"},
      {{"--seed", "1.5"}, "--seed"},
      {{"--width"}, "--width"},
      {{"--ads", "all"}, "--ads"},
      {{"--ads", "Both"}, "--ads"},
      {{"--remote-host", "http://example.org"}, "expected HOST[:PORT]"},
      {{"--remote-host", "example.org:99999"}, "expected HOST[:PORT]"},
      {{"--remote-host", "-bad"}, "expected HOST[:PORT]"},
      {{"--log-level", "verbose"}, "--log-level"},
      {{"--log-level", "Info"}, "--log-level"},
      {{"--speed", "2"}, "--speed"},
      {{"extra"}, "extra"},
      {{"--data-dir", ""}, "--data-dir: the folder name is empty"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* a : c.args)
      line += std::string(a) + " ";
    SCOPED_TRACE(line);
    // Built by hand because Parse() takes an initializer list, while a row keeps its arguments in
    // a vector.
    std::vector<const char*> argv{"timberstrike"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    CommandLine cl = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    // Must stop the test here when it fails, since the next line dereferences the optional.
    ASSERT_TRUE(cl.exitStatus);
    EXPECT_EQ(*cl.exitStatus, 2);
    // rfind from position 0 matches only at the very start, so the message has to begin with the
    // program's name.
    EXPECT_EQ(err.str().rfind("timberstrike: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Run with --help to see the options."), std::string::npos);
    EXPECT_TRUE(out.str().empty());
  }
}

TEST(CommandLine, AScriptMustBeAFileAndNeedsAWindow) {
  // The process id keeps test programs that run at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "run.txt").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // parser looks at the file.
  std::ofstream(file) << "at 1 quit\n";
  const std::string fifo = (dir / "fifo").string();
  // Opening a pipe without a writer for reading blocks, so the parser has to find out the file's
  // kind before it opens it, or this test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Parsed windowed = Parse({"--script", file.c_str()});
  ASSERT_FALSE(windowed.cl.exitStatus) << windowed.err;
  EXPECT_EQ(windowed.cl.options.script, file);

  struct Case {
    // Strings rather than pointers, because the paths are put together at run time and the row
    // must own the text that argv points into.
    std::vector<std::string> args;
    const char* said;
  };
  const Case cases[] = {
      {{"--script", dir.string()}, "--script"},
      {{"--script", (dir / "missing.txt").string()}, "--script"},
      {{"--script", "/dev/zero"}, "not a regular file"},
      {{"--script", fifo}, "not a regular file"},
      {{"--headless", "--script", file}, "cannot be used with --headless"},
      {{"--autoplay", "--script", file}, "cannot be used with --autoplay"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"timberstrike"};
    for (const std::string& a : c.args)
      argv.push_back(a.c_str());
    std::ostringstream out, err;
    CommandLine cl = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    ASSERT_TRUE(cl.exitStatus) << c.args.back();
    EXPECT_EQ(*cl.exitStatus, 2);
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheGameBothExitingWithZero) {
  Parsed help = Parse({"--help"});
  ASSERT_TRUE(help.cl.exitStatus);
  EXPECT_EQ(*help.cl.exitStatus, 0);
  // Help that was asked for is no error, so it goes to the output stream alone; the refusals above
  // do the reverse.
  EXPECT_TRUE(help.err.empty());
  for (const char* text :
       {"--data-dir", "Folder for the save data", "--seed", "--headless", "--remote-host", "--ads",
        "--autoplay", "--script", "--width", "--height", "--fullscreen", "--stages", "--frames",
        "--version", "Timber Strike: throw knives into a turning log"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text << " missing from\n" << help.out;

  Parsed version = Parse({"--version"});
  ASSERT_TRUE(version.cl.exitStatus);
  EXPECT_EQ(*version.cl.exitStatus, 0);
  EXPECT_TRUE(IsVersionLine(version.out)) << version.out;
  EXPECT_TRUE(version.err.empty());
}

}  // namespace
