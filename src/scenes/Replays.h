// Replays of runs: the files in the save folder's "replays" folder (what is kept, how it is
// written), the tape the game scene makes for a run, and playing one back (in the window after
// the home screen's Replays panel or the game-over view's "Watch replay", or headless for
// --headless --replay). The file format is in gameplay/ReplayFile.h and ARCHITECTURE.md.
//
// A replay plays in a store of its own (an in-memory one holding the balances and switches the
// run started from, see ReplayStart): nothing it does is paid, counted as a best score or stored
// in the player's store, which comes back when the replay's scene goes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "gameplay/ReplayFile.h"
#include "scenes/AutoplayRun.h"

namespace scenes {

// What is kept: the latest runs, and the best ones (by score) whatever their age.
constexpr size_t kKeptLatestReplays = 50;
constexpr size_t kKeptBestReplays = 10;

// The folder runs are taped into; empty (the default) tapes nothing. The app sets it for a
// windowed game: <save folder>/replays.
void SetReplayFolder(std::string folder);
const std::string& ReplayFolder();
// Called after each replay file written or pruned (the browser writes its save folder out then;
// its store writes do the same for the store).
void SetReplaysChanged(std::function<void()> hook);
// The game's version a replay names (the app sets it; "0.0.0" until then).
void SetGameVersion(std::string version);
const std::string& GameVersion();

struct ReplayEntry {
  std::string path;
  std::string date;
  int stage = 0;
  int score = 0;
};

// The readable replays in `folder`, newest first (files that do not read are left out).
std::vector<ReplayEntry> ListReplays(const std::string& folder);
// Writes `replay` into `folder` as a new file (written beside it, synced, then renamed into
// place, so a crash leaves the old files and no half one), then lets go of what is no longer
// kept (PruneReplays). The new file's path, or what went wrong.
std::variant<std::string, std::string> SaveReplay(const std::string& folder, const Replay& replay);
// Deletes the replays that are neither among the kKeptLatestReplays newest nor among the
// kKeptBestReplays best; returns how many went.
int PruneReplays(const std::string& folder);
// Reads a replay file and checks it can be played here (this game version, this content): the
// replay, or the reason it is refused.
std::variant<Replay, std::string> LoadReplay(const std::string& path);
// Copies a replay into the pictures folder the screenshot share uses; what the player is told.
std::string ExportReplay(const std::string& path);

// The next game scene plays `replay` (the window: then load the game scene).
void PlayReplayNext(Replay replay);
// Plays `replay` (checked) with the engine, headless, to its end or `maxFrames`: its result.
RunReport PlayReplayHeadless(engine::Engine& engine, const Replay& replay, int64_t maxFrames);
// Plays the replay in the window: PlayReplayNext, then the game scene.
void WatchReplay(Replay replay);
// The replay of the last run taped or played in this process, if any (the game-over view's
// "Watch replay").
const std::optional<Replay>& LastReplay();

// The game scene's part, first thing in its build: the tape of this run (playing a pending
// replay, else recording when a folder is set), or nothing. Returns whether it plays a replay.
bool MakeRunTape();
// The game scene's part, last thing in its build: the run's knife and background as the tape
// says (a replay's, or a taped run's own made exact).
void FinishRunTape();

// The result line of the run as it stands: the --autoplay line, ended=gameover.
std::string RunResultLine();

}  // namespace scenes
