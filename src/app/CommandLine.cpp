/*
 * Declares the options to CLI11, which writes the values straight into the Options of the result
 * and runs the check of each option while parsing. Rules that involve several options, or tell an
 * empty value from an absent one, are applied after the parse. An early end is reported through
 * exitStatus, with the text already printed; otherwise exitStatus stays empty and the program goes
 * on. ChooseLogLevel stands apart from the parse and weighs the option against the environment.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "ads/GTil.h"
#include "platform/DataFolder.h"

#ifndef TS_VERSION
#define TS_VERSION "0.0.0"
#endif

namespace app {

// The whole text must be consumed: "12x" stops at the x and is refused, 18446744073709551616 sets
// the error code, and "-1" fails because from_chars takes no minus sign for an unsigned type.
std::optional<uint64_t> ParseSeed(std::string_view text) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An option that names a level wins before the environment is looked at, so a bad TS_LOG_LEVEL
// then goes unreported. With no option, "debug" in the environment gives debug, an unknown word
// gives warning and sets envRefused, and an empty value counts as unset.
engine::LogLevel ChooseLogLevel(const std::string& option, const char* env, bool* envRefused) {
  if (envRefused) *envRefused = false;
  if (auto level = engine::LogLevelFromName(option)) return *level;
  if (env && *env) {
    if (auto level = engine::LogLevelFromName(env)) return *level;
    if (envRefused) *envRefused = true;
  }
  return engine::LogLevel::Warning;
}

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  CommandLine result;
  Options& opt = result.options;
  CLI::App cli{"Timber Strike: throw knives into a turning log, stage after stage."};
  cli.set_version_flag("--version", std::string("timberstrike ") + TS_VERSION);
  // default_str only changes what --help shows; without the option dataDir stays empty.
  cli.add_option("--data-dir", opt.dataDir, "Folder for the save data")
      ->default_str(platform::DefaultDataFolder());
  // Read as text: CLI11 would wrap "-1" and clamp values past the top into a seed silently.
  std::string seedText;
  cli.add_option("--seed", seedText,
                 "Seed of the random source, 0 to 18446744073709551615 (same seed, same run)")
      ->check([](const std::string& text) {
        // A CLI11 check accepts a value by returning an empty string and refuses it by returning
        // the error text.
        return ParseSeed(text)
                   ? std::string()
                   : std::string("expected a whole number from 0 to 18446744073709551615");
      });
  cli.add_flag("--headless", opt.headless, "Run without a window");
  cli.add_option("--remote-host", opt.remoteHost,
                 "Web server of the remote value file, HOST[:PORT] (plain HTTP); none: no fetch")
      ->check([](const std::string& h) {
        return GTil::IsValidHost(h) ? std::string() : std::string("expected HOST[:PORT]");
      });
  cli.add_option("--ads", opt.ads, "Which pretend ad networks have videos")
      ->check(CLI::IsMember({"both", "first", "second", "none"}));
  cli.add_flag("--autoplay", opt.autoplay, "Let the bot play the run (headless)");
  cli.add_option("--script", opt.script,
                 "Play timed input and screenshots from FILE (lines like \"at 120 tap 0.5 0.6\")")
      ->check(CLI::ExistingFile)
      ->check([](const std::string& path) {
        // A FIFO or a device (/dev/zero) would block the start or never end.
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec) ? std::string()
                                                          : std::string("not a regular file");
      });
  cli.add_option("--replay", opt.replay,
                 "Play the replay FILE (in the window; with --headless print its result line)")
      ->check(CLI::ExistingFile);
  cli.add_option("--width", opt.width, "Window width in points")->check(CLI::Range(120, 8192));
  cli.add_option("--height", opt.height, "Window height in points")->check(CLI::Range(120, 8192));
  cli.add_flag("--fullscreen", opt.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_option("--stages", opt.stages, "With --autoplay: stop once this stage is reached")
      ->check(CLI::Range(1, 1000000));
  cli.add_option("--log-level", opt.logLevel,
                 "How much the terminal is told: error, warning (default), info or debug; "
                 "TS_LOG_LEVEL sets it when this is not given")
      ->check(CLI::IsMember({"error", "warning", "info", "debug"}));
  // Both bounds are int64_t so that the range is checked in 64 bits. A negative count cannot be
  // typed; "until stopped" is reached only by leaving the option out.
  cli.add_option("--frames", opt.frames, "Run this many fixed frames (1/60 s each), then exit")
      ->check(CLI::Range(int64_t{0}, int64_t{1000000000000}));
  try {
    // Help and version arrive as exceptions too, and both derive from ParseError. Their handlers
    // have to come first, or --help would end with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    result.exitStatus = cli.exit(e, out, err);
    return result;
  } catch (const CLI::CallForVersion& e) {
    result.exitStatus = cli.exit(e, out, err);
    return result;
  } catch (const CLI::ParseError& e) {
    err << "timberstrike: " << e.what() << "\nRun with --help to see the options.\n";
    result.exitStatus = 2;
    return result;
  }
  if (cli.count("--data-dir") > 0 && opt.dataDir.empty()) {
    // An empty name would quietly fall back to the default folder and its save.
    err << "timberstrike: --data-dir: the folder name is empty\nRun with --help to see the "
           "options.\n";
    result.exitStatus = 2;
    return result;
  }
  // Seed 0 is both the default and a valid choice, so only the count tells whether the player gave
  // one.
  opt.seedGiven = cli.count("--seed") > 0;
  opt.sizeGiven = cli.count("--width") > 0 || cli.count("--height") > 0;
  // The check above has already accepted this text, so the optional holds a value here.
  if (opt.seedGiven) opt.seed = *ParseSeed(seedText);
  if (!opt.replay.empty() && opt.autoplay) {
    err << "timberstrike: --replay plays a recorded run; it cannot be used with --autoplay\nRun "
           "with --help to see the options.\n";
    result.exitStatus = 2;
    return result;
  }
  if (!opt.script.empty() && (opt.headless || opt.autoplay)) {
    // With both flags given, the message names --headless.
    err << "timberstrike: --script plays in a window; it cannot be used with "
        << (opt.headless ? "--headless" : "--autoplay")
        << "\nRun with --help to see the options.\n";
    result.exitStatus = 2;
  }
  return result;
}

}  // namespace app
