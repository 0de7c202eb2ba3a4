/*
 * Checks that a store gives back exactly what was put in, by kind, and that a failed write is
 * reported without harming earlier values. One table of values drives the round trips in memory
 * and through a file, with a pair of helpers that write and read by variant type. Several tests
 * put a raw SQLite connection beside the store to hold the write lock, plant rows or look at the
 * result. Prefs, the static front to an installed store, is covered last. Log texts are compared
 * word for word, so rewording one in the store breaks tests here.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/SettingsStoreTestSupport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using namespace storetest;

// ---- Values -------------------------------------------------------------------------------------

using Value = std::variant<int, float, std::string>;

// The type held by the variant selects the setter and getter, so literals count: 0 is stored as an
// int and -0.0f as a float.
struct StoredValue {
  std::string key;
  Value value;
};

const std::vector<StoredValue>& RoundTripCases() {
  // Keys must differ, because all values are written before the first is read back. The explicit
  // length 12 for the embedded nul is 6 + 1 + 5; without it the string would end at "before".
  static const std::vector<StoredValue> cases = {
      {"zero", 0},
      {"negative", -42},
      {"int max", std::numeric_limits<int>::max()},
      {"int min", std::numeric_limits<int>::min()},
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"whole float", 2.0f},
      {"negative zero", -0.0f},
      {"smallest float", std::numeric_limits<float>::denorm_min()},
      {"largest float", std::numeric_limits<float>::max()},
      {"lowest float", std::numeric_limits<float>::lowest()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"minus infinity", -std::numeric_limits<float>::infinity()},
      {"empty string", std::string()},
      {"quotes", std::string("it's a \"quoted\" value'); DROP TABLE settings; --")},
      {"utf8", std::string("Grüße, 木の丸太, 🎯")},
      {"control characters", std::string("line\nbreak\r\n\ttab")},
      {"embedded nul", std::string("before\0after", 12)},
      {"long string", std::string(100000, 'x')},
      {"", 17},
      {"key's \"odd\" name", 3},
      {"ключ", std::string("значение")},
  };
  return cases;
}

// get_if gives null for the types not held, so exactly one setter runs.
void Store(SettingsStore& store, const StoredValue& c) {
  if (auto* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
  if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
  if (auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

// Reads with a default that differs from the stored value, so a lost value cannot pass.
void ExpectStored(const SettingsStore& store, const StoredValue& c) {
  SCOPED_TRACE("key '" + c.key + "'");
  EXPECT_TRUE(store.HasKey(c.key));
  if (auto* i = std::get_if<int>(&c.value)) {
    // XOR with a nonzero constant always changes the number, so the default can never equal the
    // stored value: for 0 it is 23130.
    EXPECT_EQ(store.GetInt(c.key, *i ^ 0x5a5a), *i);
  }
  if (auto* f = std::get_if<float>(&c.value)) {
    float read = store.GetFloat(c.key, 12345.0f);
    // Compares bits because == calls 0.0f and -0.0f equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f))
        << "read " << read << ", stored " << *f;
  }
  if (auto* s = std::get_if<std::string>(&c.value)) {
    EXPECT_EQ(store.GetString(c.key, "<default>"), *s);
  }
}

TEST_F(SettingsStoreTest, EveryKindRoundTripsExactlyInMemory) {
  LogCapture log;
  SettingsStore store;
  EXPECT_EQ(store.Path(), "");
  for (const auto& c : RoundTripCases())
    Store(store, c);
  for (const auto& c : RoundTripCases())
    ExpectStored(store, c);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, EveryKindRoundTripsExactlyThroughAFileAndSurvivesReopening) {
  LogCapture log;
  {
    auto store = SettingsStore::Open(StorePath());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Path(), StorePath());
    for (const auto& c : RoundTripCases())
      Store(*store, c);
    for (const auto& c : RoundTripCases())
      ExpectStored(*store, c);
  }
  // The first store was destroyed with its block, so these values can only come from the file.
  auto reopened = SettingsStore::Open(StorePath());
  ASSERT_TRUE(reopened);
  for (const auto& c : RoundTripCases())
    ExpectStored(*reopened, c);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, MissingKeysReadTheirDefaults) {
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  store->SetInt("present", 1);
  EXPECT_EQ(store->GetInt("missing"), 0);
  // A default other than zero shows that the caller's value is returned, not just an empty one of
  // that type.
  EXPECT_EQ(store->GetInt("missing", -7), -7);
  EXPECT_EQ(store->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
  EXPECT_FALSE(store->HasKey("missing"));
  // Keys differ by case and by trailing bytes.
  EXPECT_EQ(store->GetInt("Present", 9), 9);
  // A trailing space makes another key, so keys are neither trimmed nor padded when compared.
  EXPECT_EQ(store->GetInt("present ", 9), 9);
}

TEST_F(SettingsStoreTest, AKeyStoredAsAnotherKindReadsTheDefault) {
  // The three values convert into each other, so a reader that ignores the kind would answer 5.
  enum Kind { kInt, kFloat, kString };
  const char* names[] = {"int", "float", "string"};
  LogCapture log;
  SettingsStore store;
  // The order passes through all six changes from one kind to another: int to float, float to
  // string, string to int, int to string, string to float and float to int.
  for (Kind stored : {kInt, kFloat, kString, kInt, kString, kFloat, kInt}) {
    SCOPED_TRACE(std::string("stored as ") + names[stored]);
    // One key for all rounds: each write also replaces the kind of the previous one.
    if (stored == kInt) store.SetInt("shared", 5);
    if (stored == kFloat) store.SetFloat("shared", 5.0f);
    if (stored == kString) store.SetString("shared", "5");
    EXPECT_EQ(store.GetInt("shared", -1), stored == kInt ? 5 : -1);
    EXPECT_EQ(store.GetFloat("shared", -1.0f), stored == kFloat ? 5.0f : -1.0f);
    EXPECT_EQ(store.GetString("shared", "default"), stored == kString ? "5" : "default");
    EXPECT_TRUE(store.HasKey("shared"));
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, NotANumberIsRefusedAndKeepsThePreviousValue) {
  LogCapture log;
  SettingsStore store;
  store.SetFloat("speed", 1.5f);
  // SQLite stores a NaN as NULL, so it could not be read back. The write is refused with a warning
  // and 1.5 stays.
  store.SetFloat("speed", std::nanf(""));
  EXPECT_EQ(store.GetFloat("speed"), 1.5f);
  EXPECT_EQ(
      log.Count(LogLevel::Warning, "Settings store (in memory) did not save 'speed': not a number"),
      1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SettingsStoreTest, HasKeyDeleteKeyAndDeleteAllLastAcrossReopening) {
  LogCapture log;
  {
    auto store = SettingsStore::Open(StorePath());
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "three");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));
    EXPECT_FALSE(store->HasKey("d"));

    store->DeleteKey("b");
    // Deleting an absent key is no error; the empty log at the end confirms it.
    store->DeleteKey("never stored");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetFloat("b", 9.0f), 9.0f);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("c"), "three");
  }
  {
    auto store = SettingsStore::Open(StorePath());
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("c"), "three");

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    // The store must remain usable after DeleteAll, and the reopening below must find this new
    // value but not the old "c".
    store->SetInt("a", 2);
    EXPECT_EQ(store->GetInt("a"), 2);
  }
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("a"), 2);
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, FlushPutsEveryWriteIntoTheMainFile) {
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  store->SetInt("level", 11);
  store->SetString("name", "Ada");
  store->Flush();
  // Without the checkpoint these writes would live only in the -wal file.
  const fs::path copy = _dir / "copy.sqlite3";
  fs::copy_file(StorePath(), copy);
  Db db = OpenRaw(copy.string());
  // Sorted by key, "level" comes before "name", and QueryText puts each row on its own line.
  EXPECT_EQ(QueryText(db.get(), "SELECT value FROM settings ORDER BY key"), "11\nAda");

  Db live = OpenRaw(StorePath());
  // Flush must leave the database in WAL mode and not fall back to another journal.
  EXPECT_EQ(QueryText(live.get(), "PRAGMA journal_mode"), "wal");
}

TEST_F(SettingsStoreTest, AFailedWriteLogsAnErrorAndTheStoreKeepsWorking) {
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  store->SetInt("lives", 3);
  store->SetInt("other", 4);

  // Another connection (as a second game instance would) holds the write lock.
  Db blocker = OpenRaw(StorePath());
  // Takes the write lock at once without changing anything. In WAL mode readers are not blocked,
  // so the store can still answer the reads below while its writes fail.
  Exec(blocker.get(), "BEGIN IMMEDIATE");
  LogCapture log;
  store->SetInt("lives", 5);
  store->DeleteKey("other");
  store->DeleteAll();
  EXPECT_EQ(
      log.Count(LogLevel::Error,
                "Settings store settings.sqlite3 could not save 'lives' (database is locked)"),
      1);
  EXPECT_EQ(
      log.Count(LogLevel::Error,
                "Settings store settings.sqlite3 could not delete 'other' (database is locked)"),
      1);
  EXPECT_EQ(
      log.Count(LogLevel::Error,
                "Settings store settings.sqlite3 could not delete all keys (database is locked)"),
      1);
  EXPECT_EQ(log.Lines().size(), 3u);
  // The old values are read while the lock is still held: neither the new value nor the two
  // deletes took partial effect.
  EXPECT_EQ(store->GetInt("lives"), 3);
  EXPECT_EQ(store->GetInt("other"), 4);

  Exec(blocker.get(), "ROLLBACK");
  // Drops the three expected errors, so the last check covers only the write made after the lock
  // was released.
  log.Clear();
  store->SetInt("lives", 6);
  EXPECT_EQ(store->GetInt("lives"), 6);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, FailingWritesLogOneLineAMinutePerKeyWithACount) {
  // A fixed clock makes the one-minute limit depend on the Advance calls alone, not on how long
  // the test takes.
  WallClock::SetFixed(1.0e9);
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  Db blocker = OpenRaw(StorePath());
  Exec(blocker.get(), "BEGIN IMMEDIATE");
  LogCapture log;
  const std::string lives =
      "Settings store settings.sqlite3 could not save 'lives' (database is locked)";
  // Five failures at seconds 0 to 4: the first is logged, the other four are held back and
  // counted.
  for (int i = 0; i < 5; ++i) {
    store->SetInt("lives", i);
    WallClock::Advance(1.0);
  }
  store->SetInt("coins", 1);
  EXPECT_EQ(log.Count(LogLevel::Error, lives), 1);
  EXPECT_EQ(log.Lines().size(), 2u) << "one line for each key";
  // Counts failures, not log lines: five for 'lives' and one for 'coins'.
  EXPECT_EQ(store->FailedWrites(), 6);

  // Now 65 seconds after the first 'lives' line. The next failure is logged again and reports the
  // four held back, not itself.
  WallClock::Advance(60.0);
  store->SetInt("lives", 9);
  EXPECT_EQ(log.Count(LogLevel::Error, lives + "; 4 more times since the last line"), 1);
  EXPECT_EQ(log.Lines().size(), 3u);
  Exec(blocker.get(), "ROLLBACK");
}

TEST_F(SettingsStoreTest, TheWriteObserverHearsEachWriteBeforeAndAfterItsCommit) {
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  std::vector<std::string> heard;
  // The views are copied into strings because they need not stay valid after the call. "W" marks a
  // write begun, "A" one committed.
  store->SetWriteObserver([&](std::string_view key, std::string_view value, bool committed) {
    heard.push_back((committed ? "A " : "W ") + std::string(key) + "=" + std::string(value));
  });
  store->SetInt("lives", 3);
  store->SetFloat("speed", 1.5f);
  store->SetString("name", "knife");
  Db blocker = OpenRaw(StorePath());
  Exec(blocker.get(), "BEGIN IMMEDIATE");
  // Fails on the lock, so it is heard once, before the commit that does not happen.
  store->SetInt("lives", 4);
  Exec(blocker.get(), "ROLLBACK");
  EXPECT_EQ(heard, (std::vector<std::string>{"W lives=3", "A lives=3", "W speed=1.5", "A speed=1.5",
                                             "W name=knife", "A name=knife", "W lives=4"}))
      << "a failed write is begun, never acknowledged";
}

TEST_F(SettingsStoreTest, AValueThatDoesNotFitItsKindReadsTheDefaultWithOneWarning) {
  {
    // Opened only to create the settings table, and closed before raw rows are added.
    auto store = SettingsStore::Open(StorePath());
    ASSERT_TRUE(store);
  }
  Db raw = OpenRaw(StorePath());
  // 5000000000 is above the int maximum of 2147483647 and 1e300 above the float maximum of about
  // 3.4e38. The value column converts nothing, so the 7 stays an integer under the kind 'string'.
  Exec(raw.get(),
       "INSERT INTO settings VALUES('n', 'int', 'abc'), ('big', 'int', 5000000000), "
       "('f', 'float', 'x'), ('huge', 'float', 1e300), ('s', 'string', 7)");
  raw.reset();
  auto store = SettingsStore::Open(StorePath());
  LogCapture log;
  // The second round repeats all five reads, so ten reads must give five warnings.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(store->GetInt("n", 3), 3);
    EXPECT_EQ(store->GetInt("big", 3), 3);
    EXPECT_EQ(store->GetFloat("f", 1.5f), 1.5f);
    EXPECT_EQ(store->GetFloat("huge", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("s", "d"), "d");
  }
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 5) << "one for each key, not each read";
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Settings store settings.sqlite3 holds 'n' but not as a "
                      "32-bit integer; it reads as the default"),
            1);
}

TEST_F(SettingsStoreTest, AnotherProgramsDatabaseGetsTheTableAddedWithAWarning) {
  {
    Db foreign = OpenRaw(StorePath());
    // A valid database without a settings table is not damage: it stays in place and its own table
    // must keep its row.
    Exec(foreign.get(), "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('keep me')");
  }
  LogCapture log;
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  store->SetInt("lives", 3);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Settings store settings.sqlite3 holds 1 tables of another program; the "
                      "settings table is added beside them"),
            1);
  store.reset();
  Db check = OpenRaw(StorePath());
  EXPECT_EQ(QueryText(check.get(), "SELECT text FROM notes"), "keep me");
}

TEST_F(SettingsStoreTest, PrefsAnswersFromMemoryUntilAFileStoreIsInstalled) {
  // Puts Prefs on a memory store first, so the result does not depend on what ran before.
  Prefs::Install(nullptr);
  EXPECT_EQ(Prefs::Store().Path(), "");
  Prefs::SetInt("boot", 3);
  EXPECT_EQ(Prefs::GetInt("boot"), 3);

  Prefs::Install(SettingsStore::Open(StorePath()));
  EXPECT_EQ(Prefs::Store().Path(), StorePath());
  // Installing a file store does not carry over what was kept in memory.
  EXPECT_FALSE(Prefs::HasKey("boot"));
  Prefs::SetString("name", "Ada");
  Prefs::SetFloat("volume", 0.25f);
  EXPECT_EQ(Prefs::GetString("name"), "Ada");

  Prefs::Install(nullptr);
  EXPECT_EQ(Prefs::Store().Path(), "");
  EXPECT_FALSE(Prefs::HasKey("name"));
  // "boot" is gone as well: this is a new memory store, not the one from the start.
  EXPECT_FALSE(Prefs::HasKey("boot"));

  // Opens the file directly to show that the writes made through Prefs reached it.
  auto file = SettingsStore::Open(StorePath());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetString("name"), "Ada");
  EXPECT_EQ(file->GetFloat("volume"), 0.25f);
}

}  // namespace
}  // namespace engine
