#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <random>
#include <string>

#include "engine/SettingsStoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

using namespace storetest;

// ---- Durability against a killed process ----------------------------------------------------

int ValueFor(int round, int index) {
  return round * 1000000 + index;
}

// Child side: writes k0, k1, ... and reports each index once SetInt has returned.
// Built by appending: GCC 12 warns wrongly (-Wrestrict) about "k" + std::to_string(i) at -O2.
std::string Key(int i) {
  std::string key = "k";
  key += std::to_string(i);
  return key;
}

[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int reportFd) {
  LogCapture log;
  auto store = SettingsStore::Open(path);
  if (!store) _exit(2);
  for (int i = 0; i < 100000; ++i) {
    store->SetInt(Key(i), ValueFor(round, i));
    if (!log.Lines().empty()) _exit(3);
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
  _exit(0);
}

TEST_F(SettingsStoreTest, EveryAcknowledgedWriteSurvivesSigkill) {
  const std::string path = StorePath();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killAfter(50, 400);

  // One file for all rounds: each round also starts from the file the previous kill left.
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int target = killAfter(random);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(path, round, fds[1]);
    }
    close(fds[1]);
    int acked = ReadAcks(fds[0], 0, target);
    kill(child, SIGKILL);
    // Writes acknowledged between our last read and the kill count too.
    if (acked >= 0) acked = ReadAcks(fds[0], acked, -1);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer ended on its own, exit status "
        << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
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
    int firstLost = -1;
    for (int i = 0; i < acked; ++i) {
      if (store->GetInt(Key(i), -1) == ValueFor(round, i)) continue;
      if (lost++ == 0) firstLost = i;
    }
    EXPECT_EQ(lost, 0) << "of " << acked << " acknowledged writes; first lost: k" << firstLost;
  }
}

}  // namespace
}  // namespace engine
