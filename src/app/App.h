// The application: what main runs once the command line is read. It finds the assets folder
// (app/AssetFolder.h), prepares the save folder and the settings store, configures the pretend ad
// networks and the remote value fetch, seeds the random source, then plays in one of three ways:
// in a window (the home screen first), headless (the game screen ticked for a number of frames or
// in real time until interrupted), or as an autoplay run (the bot plays headless and one
// "run: ..." line is printed).
#pragma once

#include <optional>

#include "app/CommandLine.h"
#include "gameplay/ReplayFile.h"

namespace engine {
class Engine;
}

namespace app {

// Everything above, then the engine is shut down and the store flushed. Returns the exit status:
// 0, 1 when the assets folder cannot be found, the save folder is in use by another game or
// cannot be prepared, the content cannot play a run, or the store or the window cannot be opened;
// 2 for an unusable script or a replay file that cannot be played (another game version, other
// content, not a replay: the reason on the error stream). With the environment variable
// TS_STORE_JOURNAL naming a file, each store write is journalled there before and after its commit
// (for scripts/kill-test.sh). The console shows log lines from the level of --log-level (or
// TS_LOG_LEVEL), warning by default.
int Run(const Options& options);

// The three ways to play, on an engine with the store and the random source ready.
// A replay given (--replay) plays first in the window, then the home screen follows; runs from
// Play are taped into the save folder's "replays".
int RunWindowed(engine::Engine& engine, const Options& options,
                const std::optional<Replay>& replay = std::nullopt);
// Opens the sound device, makes the game's clips and music on a worker thread (a clip asked for
// before it is made plays nothing, a loop starts once it is made) and installs the backend; the
// returned frame hook takes the finished clips at the end of each frame (0: no sound device).
int InstallSound(engine::Engine& engine);
int RunHeadless(engine::Engine& engine, const Options& options);
int RunAutoplay(engine::Engine& engine, const Options& options);
// --headless --replay: plays the replay and prints its result line; 0 when it equals the recorded
// one, 1 (with a line on the error stream) when the run came out otherwise.
int RunReplay(engine::Engine& engine, const Replay& replay);
// The browser build's window: the page calls the frame loop, so this sets the game up on the heap,
// hands the loop to the browser and returns 0 at once (1 or 2 as RunWindowed when it cannot
// start). Only in the browser build.
int RunInBrowser(const Options& options);

}  // namespace app
