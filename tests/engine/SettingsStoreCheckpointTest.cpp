// The background checkpoint: a long stream of writes leaves the WAL bounded, once the checkpoint
// caught up the main file alone holds every write, and a process killed while checkpoints run
// loses no acknowledged write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "engine/SettingsStoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

using namespace storetest;

constexpr int kWrites = 10000;
constexpr int kKeys = 100;

std::string Key(int i) {
  std::string key = "k";
  key += std::to_string(i);
  return key;
}

TEST_F(SettingsStoreTest, ALongStreamOfWritesLeavesTheWalBoundedAndTheMainFileComplete) {
  LogCapture log;
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  const std::string wal = StorePath() + "-wal";
  // One page per write: with no checkpoint at all the WAL would hold all 10,000.
  for (int i = 0; i < kWrites; ++i)
    store->SetInt(Key(i % kKeys), i);
  store->WaitForCheckpoints();
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;

  Db raw = OpenRaw(StorePath());
  const uintmax_t frameBytes = std::stoul(QueryText(raw.get(), "PRAGMA page_size")) + 24;
  raw.reset();
  ASSERT_TRUE(fs::exists(wal));
  EXPECT_LE(fs::file_size(wal), 32 + SettingsStore::kMaxWalFrames * frameBytes)
      << "the WAL grew past " << SettingsStore::kMaxWalFrames << " pages";

  // Caught up: a copy of the main file without its WAL has the last value of every key.
  const fs::path copy = _dir / "copy.sqlite3";
  fs::copy_file(StorePath(), copy);
  Db db = OpenRaw(copy.string());
  EXPECT_EQ(QueryText(db.get(), "SELECT count(*) FROM settings"), std::to_string(kKeys));
  EXPECT_EQ(QueryText(db.get(), "SELECT min(value) FROM settings"),
            std::to_string(kWrites - kKeys));
  EXPECT_EQ(QueryText(db.get(), "SELECT max(value) FROM settings"), std::to_string(kWrites - 1));

  // And the store goes on as before, across reopening.
  store->SetInt("after", 1);
  store.reset();
  store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("after"), 1);
  EXPECT_EQ(store->GetInt(Key(kKeys - 1)), kWrites - 1);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
}

// Child side: writes k0, k1, ... (each a new key, so the WAL fills with pages of a growing table)
// and reports each index once SetInt has returned. A short pause now and then gives the
// background checkpoint its quiet moments; between them the stream may fill the WAL.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
  auto store = SettingsStore::Open(path);
  if (!store) _exit(2);
  for (int i = 0; i < 4 * SettingsStore::kMaxWalFrames; ++i) {
    store->SetInt(Key(i), i);
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    if (i % 700 == 699) usleep(3000);
  }
  _exit(0);
}

TEST_F(SettingsStoreTest, AProcessKilledWhileCheckpointsRunLosesNoAcknowledgedWrite) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Past the first background checkpoint, and up to past the first full WAL.
  std::uniform_int_distribution<int> killAfter(SettingsStore::kCheckpointFrames + 100,
                                               SettingsStore::kMaxWalFrames + 1000);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string path = (_dir / ("killed" + std::to_string(round) + ".sqlite3")).string();
    const int target = killAfter(random);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    int acked = ReadAcks(fds[0], 0, target);
    kill(child, SIGKILL);
    if (acked >= 0) acked = ReadAcks(fds[0], acked, -1);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GE(acked, target);

    {
      Db db = OpenRaw(path);
      ASSERT_EQ(QueryText(db.get(), "PRAGMA integrity_check"), "ok");
    }
    LogCapture log;
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    int lost = 0;
    for (int i = 0; i < acked; ++i)
      lost += store->GetInt(Key(i), -1) == i ? 0 : 1;
    EXPECT_EQ(lost, 0) << "of " << acked << " acknowledged writes";
  }
}

TEST_F(SettingsStoreTest, WaitingForCheckpointsReturnsAtOnceWithNothingToDo) {
  SettingsStore memory;
  memory.SetInt("a", 1);
  memory.WaitForCheckpoints();
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  store->WaitForCheckpoints();
  store->SetInt("a", 1);
  store->WaitForCheckpoints();
  EXPECT_EQ(store->GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
