#include "support/HeadlessEngine.h"

#include <unistd.h>

#include <cmath>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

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
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

HeadlessEngine::HeadlessEngine(const HeadlessOptions& options) {
  engine::Log::SetConsoleEnabled(options.console);
  engine::Random::Seed(options.seed);
  engine::Prefs::Install(OpenStore(storePath()));
  engine::Platform::Install(std::make_unique<engine::HeadlessPlatform>());
  _platform = engine::HeadlessPlatformOrNull();
  _audio = &engine::RecordingAudioBackend::Install();
  _engine = std::make_unique<engine::Engine>();
}

HeadlessEngine::~HeadlessEngine() {
  // The objects go first: their last callbacks may still write the store or play a sound.
  _engine.reset();
  engine::Input::EndFrame();
  engine::Prefs::Install(nullptr);
  engine::AudioBackend::Install(nullptr);
  engine::Platform::Install(nullptr);
  engine::WallClock::Set({});
  engine::Log::SetConsoleEnabled(true);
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
