#include "support/HeadlessEngine.h"

#include <unistd.h>

#include <cmath>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace testsupport {

namespace {

constexpr const char* kStoreFile = "settings.db";

// Every case of a test program gets folders of its own, and so do cases that run side by side in
// separate processes.
std::filesystem::path NewFolderPath() {
  static int counter = 0;
  return std::filesystem::path(::testing::TempDir()) /
         ("ts-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

std::unique_ptr<engine::SettingsStore> OpenStore(const std::string& path) {
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::Open(path);
  if (!store) ADD_FAILURE() << "the settings file " << path << " could not be made";
  return store;
}

}  // namespace

TempFolder::TempFolder() : _path(NewFolderPath()) {
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
  std::filesystem::create_directories(_path, ec);
  if (ec) ADD_FAILURE() << "the folder " << _path << " could not be made: " << ec.message();
}

TempFolder::~TempFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder without write permission keeps its files from remove_all. Each folder is opened up
  // before the walk enters it.
  for (fs::recursive_directory_iterator it(_path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (it->is_directory(entryError))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, entryError);
  }
  fs::remove_all(_path, ec);
}

HeadlessEngine::HeadlessEngine(const HeadlessOptions& options) : _options(options) {
  Start();
}

HeadlessEngine::~HeadlessEngine() {
  Stop();
}

void HeadlessEngine::Start() {
  engine::Log::SetConsoleEnabled(_options.console);
  engine::Random::Seed(_options.seed);
  engine::Prefs::Install(OpenStore(storePath()));
  engine::Platform::Install(std::make_unique<engine::HeadlessPlatform>());
  _platform = engine::HeadlessPlatformOrNull();
  _audio = &engine::RecordingAudioBackend::Install();
  _engine.emplace();
}

void HeadlessEngine::Stop() {
  // The objects go first: their last callbacks may still write the store or play a sound.
  _engine.reset();
  engine::Input::EndFrame();
  engine::Prefs::Install(nullptr);
  engine::AudioBackend::Install(nullptr);
  engine::Platform::Install(nullptr);
  engine::WallClock::Set({});
  engine::Log::SetConsoleEnabled(true);
}

void HeadlessEngine::Restart() {
  Stop();
  // The settings file goes with what SQLite keeps beside it.
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(_folder.path(), ec), end; !ec && it != end; it.increment(ec))
    files.push_back(it->path());
  for (const fs::path& file : files) {
    fs::remove_all(file, ec);
    if (ec) ADD_FAILURE() << "the file " << file << " could not be removed: " << ec.message();
  }
  Start();
}

std::string HeadlessEngine::storePath() const {
  return (_folder.path() / kStoreFile).string();
}

void HeadlessEngine::ReopenStore() {
  // The old store closes its file before the new one opens it.
  engine::Prefs::Install(nullptr);
  engine::Prefs::Install(OpenStore(storePath()));
}

bool HeadlessEngine::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int frame = 0;; ++frame) {
    if (done()) return true;
    if (frame >= maxFrames) return false;
    _engine->Tick();
  }
}

bool HeadlessEngine::RunUntilSeconds(const std::function<bool()>& done, double maxSeconds) {
  // The small margin keeps 2 s at 120 frames although the frame step is a float.
  int frames = static_cast<int>(std::ceil(maxSeconds / engine::kFixedStep - 1e-6));
  return RunUntil(done, frames);
}

bool HeadlessEngine::RunUntilRealTime(const std::function<bool()>& done,
                                      std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    _engine->Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void HeadlessEngine::KeyDown(engine::KeyCode key) {
  engine::Input::ReportKeyDown(key);
  _engine->Tick();
}

void HeadlessEngine::KeyUp(engine::KeyCode key) {
  engine::Input::ReportKeyUp(key);
  _engine->Tick();
}

void HeadlessEngine::PressKey(engine::KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

}  // namespace testsupport
