// A run's replay as a small text file: what the run started from and the player's inputs by run
// frame, enough to play the same run again (same seed, same input, same run). The format is in
// ARCHITECTURE.md ("Replays"); this reads and writes it and nothing else (no files, no engine).
//
// A run frame is a fixed frame of the game scene in which the game's clock moved (the engine's
// delta time above 0): frames of a pause are not counted, so a run paused for a while and the
// same run never paused have the same frames.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The version of the format this build writes and reads.
constexpr int kReplayFormatVersion = 1;
// Limits of what is read: a longer file, line or event list is refused, not read in part.
constexpr size_t kReplayMaxFileBytes = 4u << 20;
constexpr size_t kReplayMaxLineBytes = 512;
constexpr size_t kReplayMaxEvents = 200000;
// About 46 days of run frames: beyond any run, well inside every integer type used.
constexpr int64_t kReplayMaxFrame = 240000000;

enum class ReplayEventKind {
  Throw,   // the knife in hand was thrown
  Offer,   // the continue offer came up (a video was ready)
  Watch,   // the player took the offer (its video starts)
  Skip,    // the player declined the offer ("No, thanks" or the back key)
  Reward,  // the offer's video ended: value 1 rewarded (the run goes on), 0 not
  Knife,   // the knife chosen in the shop over the run: value is its index (0 the default)
};

struct ReplayEvent {
  int64_t frame = 0;
  ReplayEventKind kind = ReplayEventKind::Throw;
  int value = 0;  // Reward and Knife only

  bool operator==(const ReplayEvent&) const = default;
};

// What the run started from: the knife in hand and the balances and switches the run reads or
// shows (a replay plays in a store of its own that holds them).
struct ReplayStart {
  int knife = 0;
  int apples = 0;
  int money = 0;
  int highscore = 0;
  bool reducedMotion = false;
  int background = 0;  // the background's colour (an index of the content's colours)
  uint64_t daily = 0;  // a daily challenge's run: the day's seed the run starts on; 0 for any other

  bool operator==(const ReplayStart&) const = default;
};

struct Replay {
  int formatVersion = kReplayFormatVersion;
  std::string gameVersion;  // the game's version, as --version prints it
  std::string contentHash;  // 16 lower-case hex digits (see scenes::ContentHash)
  uint64_t seed = 0;
  std::string date;  // local time of the run's end, "YYYY-MM-DD HH:MM"
  ReplayStart start;
  std::vector<ReplayEvent> events;  // by frame, in the order they happened
  int64_t endFrame = 0;             // the run frame of the game-over view
  std::string result;               // "run: stage=... ended=gameover", as --autoplay prints it
  int stage = 0;                    // read from the result line
  int score = 0;

  bool operator==(const Replay&) const = default;
};

// The file's text. The replay must be one ParseReplay accepts (a programmer's mistake otherwise).
std::string FormatReplay(const Replay& replay);

// Reads a file's text: the replay, or what is wrong with it ("line 3: ...").
std::variant<Replay, std::string> ParseReplay(std::string_view text);

// "stage=" and "score=" of a result line; false when either is missing or not a number.
bool ReadReplayResult(std::string_view result, int* stage, int* score);

// The reason a replay cannot be played by a game of `gameVersion` with `contentHash`, or empty
// when it can.
std::string ReplayRefusal(const Replay& replay, std::string_view gameVersion,
                          std::string_view contentHash);
