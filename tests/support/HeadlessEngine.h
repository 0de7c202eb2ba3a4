// A headless engine for tests, as a fresh process of the game would have it: an engine, a settings
// store in a file of its own in a temporary folder, the random source seeded, a headless platform
// that records what was asked of the device and a recording sound backend. Engine only: nothing
// here knows the game.
//
// EngineTest is the GoogleTest fixture that holds one; a table whose cases each need a fresh engine
// restarts it per case. HeadlessEngine is also a plain object for a test that needs its own
// options. One at a time: the engine, the store, the platform and the sound backend it installs are
// the current ones of the process until it goes, and then fresh defaults are installed again.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ports/Platform.h"
#include "engine/store/SettingsStore.h"

namespace testsupport {

// A folder of its own under the test temporary folder, removed with everything in it (read-only
// folders a test left inside too).
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

struct HeadlessOptions {
  // The seed of the game's random source; 0 is what a fresh process draws from.
  uint64_t seed = 0;
  // Whether log lines also go to the console (captures see them either way).
  bool console = true;
};

class HeadlessEngine {
 public:
  explicit HeadlessEngine(const HeadlessOptions& options = {});
  ~HeadlessEngine();
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  engine::Engine& engine() { return *_engine; }
  engine::HeadlessPlatform& platform() { return *_platform; }
  engine::RecordingAudioBackend& audio() { return *_audio; }
  engine::SettingsStore& store() { return engine::Prefs::Store(); }

  // The settings file the store writes, in the temporary folder.
  std::string storePath() const;
  // Closes the settings file and opens it again, the way the next launch reads it.
  void ReopenStore();
  // Ends this engine and starts another in its place, as the next fresh process has it: every
  // object goes through its last callbacks, then a new settings file, the random source seeded
  // again and a fresh platform and sound backend. For a table whose cases each need a fresh
  // engine. engine() stays the same object, so references to it stay good; platform() and
  // audio() are new.
  void Restart();

  void RunFrames(int frames) { _engine->RunFrames(frames); }
  void RunSeconds(double seconds) { _engine->RunSeconds(seconds); }
  // Runs frames until `done` holds (it is asked before each frame and after the last one). False
  // when `maxFrames` frames have run and it still does not hold.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // RunUntil with a limit of `maxSeconds` of fixed frames (rounded up to whole frames).
  bool RunUntilSeconds(const std::function<bool()>& done, double maxSeconds);
  // Runs frames until `done` holds, letting a millisecond of real time pass after each so that
  // work on other threads (a request, a local server) can end. False when `limit` of real time
  // passes first. Only for waits on something outside the frame loop.
  bool RunUntilRealTime(const std::function<bool()>& done, std::chrono::milliseconds limit);
  // Game time in seconds since the engine started.
  double now() const { return _engine->time(); }

  // The key goes down (or up) in the next frame, which this runs.
  void KeyDown(engine::KeyCode key);
  void KeyUp(engine::KeyCode key);
  // A whole press: down in one frame, up in the next.
  void PressKey(engine::KeyCode key);

 private:
  void Start();
  void Stop();

  HeadlessOptions _options;
  TempFolder _folder;
  engine::HeadlessPlatform* _platform = nullptr;
  engine::RecordingAudioBackend* _audio = nullptr;
  // Made once the store, the platform and the sound backend are installed; gone before they are.
  // Restart makes the next one in the same place.
  std::optional<engine::Engine> _engine;
};

// A fixture with a fresh headless engine for every case.
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(const HeadlessOptions& options = {}) : headless(options) {}

  HeadlessEngine headless;
  engine::Engine& engine = headless.engine();
};

}  // namespace testsupport
