// The app as main runs it: one game per save folder, the content checked before anything
// opens, a frame count honoured in a window, and an autoplay run without a stage target.
#include "app/App.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/store/SettingsStore.h"
#include "platform/DataFolder.h"

namespace {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("app-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    options.dataDir = folder.string();
    options.seed = 1;
    options.seedGiven = true;
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  app::Options options;
};

TEST_F(AppTest, ASaveFolderHoldsOneLockAtATime) {
  std::string error;
  auto first = platform::DataFolderLock::Acquire(folder.string(), &error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(platform::DataFolderLock::Acquire(folder.string(), &error));
  EXPECT_EQ(error, "another Timber Strike is running with this save folder");
  first.reset();
  EXPECT_TRUE(platform::DataFolderLock::Acquire(folder.string(), &error)) << error;
}

TEST_F(AppTest, TwoFoldersWhoseStoreIsOneFileThroughALinkNeverBothRun) {
  for (bool firstLaunch : {false, true}) {
    SCOPED_TRACE(firstLaunch ? "the store not made yet (a dangling link)" : "an existing store");
    const fs::path a = folder / (firstLaunch ? "a1" : "a0"),
                   b = folder / (firstLaunch ? "b1" : "b0");
    fs::create_directories(a);
    fs::create_directories(b);
    if (!firstLaunch) std::ofstream(a / "settings.sqlite3") << "";
    fs::create_symlink(a / "settings.sqlite3", b / "settings.sqlite3");
    std::string error;
    auto first =
        platform::DataFolderLock::Acquire(a.string(), &error, (a / "settings.sqlite3").string());
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(
        platform::DataFolderLock::Acquire(b.string(), &error, (b / "settings.sqlite3").string()));
    EXPECT_EQ(error, platform::DataFolderLock::kStoreHeldMessage);
    first.reset();
    EXPECT_TRUE(
        platform::DataFolderLock::Acquire(b.string(), &error, (b / "settings.sqlite3").string()))
        << error;
  }
}

// Runs the game in a child process until `ready` holds, sends `sig` and returns how the child
// ended (its wait status).
int RunUntilSignalled(const app::Options& options, const std::function<bool()>& ready, int sig) {
  pid_t child = ::fork();
  if (child == 0) {
    ::testing::internal::CaptureStderr();  // the child's log stays out of the test's output
    std::exit(app::Run(options));          // as main returns: the store closes
  }
  // Waits for the child to get going; it never ends by itself.
  for (int i = 0; i < 6000 && !ready(); ++i)
    ::usleep(10000);
  ::kill(child, sig);
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST_F(AppTest, EndSignalsTakeTheCleanExitOfAHeadlessRun) {
  options.headless = true;  // in real time until stopped
  for (int sig : {SIGHUP, SIGQUIT, SIGUSR1, SIGALRM}) {
    SCOPED_TRACE(strsignal(sig));
    const fs::path save = folder / std::to_string(sig);
    options.dataDir = save.string();
    const fs::path store = save / "settings.sqlite3";
    int status = RunUntilSignalled(
        options, [&] { return fs::exists(store); }, sig);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(fs::exists(save / "settings.sqlite3-wal")) << "the store was closed";
  }
}

TEST_F(AppTest, AHangUpEndsAWindowedRunCleanly) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The script's shot says the window is up; nothing in it ends the run.
  const fs::path shot = folder / "up.png";
  options.script = (folder / "run.txt").string();
  std::ofstream(options.script) << "at 1 shot " << shot.string() << "\n";
  int status = RunUntilSignalled(
      options, [&] { return fs::exists(shot); }, SIGHUP);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(AppTest, ABrokenPipeIsIgnored) {
  options.headless = true;
  options.frames = 1;
  ASSERT_EQ(app::Run(options), 0);
  struct sigaction now {};
  ::sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
}

// While it lives, no file of this process can grow past `bytes` (a full disk, as writes see it).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &_old);
    _oldSignal = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    rlimit limit = _old;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _oldSignal);
  }

 private:
  rlimit _old{};
  void (*_oldSignal)(int) = nullptr;
};

TEST_F(AppTest, AFolderThatTakesNoWriteIsRefusedWithTheReason) {
  std::optional<std::string> problem;
  {
    FileSizeLimit full(1);
    problem = platform::PrepareDataFolder(folder.string());
  }
  EXPECT_EQ(problem, "cannot write in the data folder " + folder.string() + ": File too large");
  EXPECT_TRUE(fs::is_empty(folder)) << "the probe is gone";
}

TEST_F(AppTest, AStoreThatCannotStartLeavesNoCompanionFiles) {
  const std::string path = (folder / "settings.sqlite3").string();
  {
    // Room for the first page only: the store starts its write-ahead log and then cannot go on.
    FileSizeLimit full(4096);
    EXPECT_FALSE(engine::SettingsStore::Open(path));
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(fs::exists(path + suffix)) << suffix;
}

TEST_F(AppTest, ASecondGameOnTheSameSaveFolderSaysSoAndExitsWithOne) {
  std::string error;
  auto held = platform::DataFolderLock::Acquire(folder.string(), &error);
  ASSERT_TRUE(held) << error;
  options.headless = true;
  options.frames = 1;
  ::testing::internal::CaptureStderr();
  int rc = app::Run(options);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("timberstrike: another Timber Strike is running with this save folder\n"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(folder / "settings.sqlite3")) << "the store is left alone";
}

TEST_F(AppTest, AutoplayWithoutStagesPlaysOnUntilTheRunEnds) {
  options.autoplay = true;
  options.frames = 60 * 60;  // a minute of play: far past stage 1
  ::testing::internal::CaptureStdout();
  int rc = app::Run(options);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(out.find("run: stage=1 "), std::string::npos) << out;
  EXPECT_EQ(out.find("ended=stages"), std::string::npos) << out;
  EXPECT_TRUE(out.find("ended=gameover") != std::string::npos ||
              out.find("ended=frames") != std::string::npos)
      << out;
}

TEST_F(AppTest, AFrameCountEndsAWindowedRun) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  options.frames = 5;
  EXPECT_EQ(app::Run(options), 0);
}

}  // namespace
