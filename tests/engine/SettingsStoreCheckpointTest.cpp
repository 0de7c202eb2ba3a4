// The background checkpoint: a long stream of writes leaves the WAL bounded, and once the
// checkpoint caught up, the main file alone holds every write.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/SettingsStoreTestSupport.h"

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
