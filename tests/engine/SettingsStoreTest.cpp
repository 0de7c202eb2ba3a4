#include "engine/SettingsStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

Db OpenRaw(const std::string& path) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  return Db(raw);
}

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
}

// Every row of the first column of `sql`, joined by newlines; the error text if it fails.
std::string QueryText(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
    return std::string("error: ") + sqlite3_errmsg(db);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
  std::string text;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    if (!text.empty()) text += "\n";
    const unsigned char* column = sqlite3_column_text(stmt.get(), 0);
    text += column ? reinterpret_cast<const char*>(column) : "NULL";
  }
  if (rc != SQLITE_DONE) return std::string("error: ") + sqlite3_errmsg(db);
  return text;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    std::string pattern = (fs::path(testing::TempDir()) / "settings-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    _dir = pattern;
  }

  void TearDown() override {
    Prefs::Install(nullptr);
    WallClock::Set({});
    Log::SetConsoleEnabled(true);
    std::error_code ec;
    // Read-only cases leave folders the cleanup could not enter.
    for (const auto& entry : fs::recursive_directory_iterator(_dir, ec)) {
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, ec);
    }
    fs::remove_all(_dir, ec);
  }

  std::string StorePath() const { return (_dir / "settings.sqlite3").string(); }

  fs::path _dir;
};

// ---- Values -------------------------------------------------------------------------------------

using Value = std::variant<int, float, std::string>;

struct StoredValue {
  std::string key;
  Value value;
};

const std::vector<StoredValue>& RoundTripCases() {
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
    EXPECT_EQ(store.GetInt(c.key, *i ^ 0x5a5a), *i);
  }
  if (auto* f = std::get_if<float>(&c.value)) {
    float read = store.GetFloat(c.key, 12345.0f);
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
  EXPECT_EQ(store->GetInt("missing", -7), -7);
  EXPECT_EQ(store->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
  EXPECT_FALSE(store->HasKey("missing"));
  // Keys differ by case and by trailing bytes.
  EXPECT_EQ(store->GetInt("Present", 9), 9);
  EXPECT_EQ(store->GetInt("present ", 9), 9);
}

TEST_F(SettingsStoreTest, AKeyStoredAsAnotherKindReadsTheDefault) {
  // The three values convert into each other, so a reader that ignores the kind would answer 5.
  enum Kind { kInt, kFloat, kString };
  const char* names[] = {"int", "float", "string"};
  LogCapture log;
  SettingsStore store;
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
  EXPECT_EQ(QueryText(db.get(), "SELECT value FROM settings ORDER BY key"), "11\nAda");

  Db live = OpenRaw(StorePath());
  EXPECT_EQ(QueryText(live.get(), "PRAGMA journal_mode"), "wal");
}

TEST_F(SettingsStoreTest, AFailedWriteLogsAnErrorAndTheStoreKeepsWorking) {
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  store->SetInt("lives", 3);
  store->SetInt("other", 4);

  // Another connection (as a second game instance would) holds the write lock.
  Db blocker = OpenRaw(StorePath());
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
  EXPECT_EQ(store->GetInt("lives"), 3);
  EXPECT_EQ(store->GetInt("other"), 4);

  Exec(blocker.get(), "ROLLBACK");
  log.Clear();
  store->SetInt("lives", 6);
  EXPECT_EQ(store->GetInt("lives"), 6);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, PrefsAnswersFromMemoryUntilAFileStoreIsInstalled) {
  Prefs::Install(nullptr);
  EXPECT_EQ(Prefs::Store().Path(), "");
  Prefs::SetInt("boot", 3);
  EXPECT_EQ(Prefs::GetInt("boot"), 3);

  Prefs::Install(SettingsStore::Open(StorePath()));
  EXPECT_EQ(Prefs::Store().Path(), StorePath());
  EXPECT_FALSE(Prefs::HasKey("boot"));
  Prefs::SetString("name", "Ada");
  Prefs::SetFloat("volume", 0.25f);
  EXPECT_EQ(Prefs::GetString("name"), "Ada");

  Prefs::Install(nullptr);
  EXPECT_EQ(Prefs::Store().Path(), "");
  EXPECT_FALSE(Prefs::HasKey("name"));
  EXPECT_FALSE(Prefs::HasKey("boot"));

  auto file = SettingsStore::Open(StorePath());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetString("name"), "Ada");
  EXPECT_EQ(file->GetFloat("volume"), 0.25f);
}

// ---- Damaged and unusable files -------------------------------------------------------------

const CalendarDate kDamageFoundAt{2025, 3, 14, 9, 26, 53};
constexpr const char* kAsideName = "settings.sqlite3.corrupt-20250314-092653";

std::string DamagedLine(const std::string& reason, const std::string& asideName) {
  return "Settings store settings.sqlite3 was damaged (" + reason + "); moved it to " + asideName +
         " and started from defaults";
}

// A real store whose table pages are overwritten after it was written and closed; page 1 (the
// schema) is left intact so only the integrity check can tell.
void WriteStoreWithDamagedPages(const std::string& path) {
  {
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    for (int i = 0; i < 300; ++i)
      store->SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), 8u * 4096u);
  for (std::size_t i = 3 * 4096; i < 5 * 4096; ++i)
    bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3f));
  WriteBytes(path, bytes);
}

// A real store whose header claims five free pages it does not have: every page reads fine and
// only the integrity check notices.
void WriteStoreWithWrongFreelist(const std::string& path) {
  {
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("key1", 1);
  }
  std::string bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), 40u);
  bytes[39] = 5;  // Low byte of the big-endian free page count at offset 36.
  WriteBytes(path, bytes);
}

struct DamageCase {
  const char* name;
  void (*make)(const std::string& path);
  const char* reason;  // The reason the error line gives, or how it starts when SQLite words it.
  bool wholeReason;
};

const DamageCase kDamageCases[] = {
    {"garbage bytes",
     [](const std::string& path) {
       std::string garbage;
       for (int i = 0; i < 200; ++i)
         garbage += "not a database " + std::to_string(i * 7919);
       WriteBytes(path, garbage);
       WriteBytes(path + "-wal", "a stray write-ahead log that must be kept with its file");
     },
     "file is not a database", true},
    {"table with the wrong columns",
     [](const std::string& path) {
       Db db = OpenRaw(path);
       Exec(db.get(),
            "CREATE TABLE settings(name TEXT, number INTEGER); INSERT INTO settings "
            "VALUES('old', 1)");
     },
     "the settings table has the wrong layout", true},
    {"a view named settings",
     [](const std::string& path) {
       Db db = OpenRaw(path);
       Exec(db.get(),
            "CREATE TABLE other(x); CREATE VIEW settings AS SELECT 'old' AS key, "
            "'int' AS kind, 1 AS value");
     },
     "the settings table has the wrong layout", true},
    {"damaged pages", WriteStoreWithDamagedPages, "", false},
    {"wrong free page count", WriteStoreWithWrongFreelist, "integrity check failed: ", false},
};

TEST_F(SettingsStoreTest, ADamagedFileIsMovedAsideWithOneErrorLineAndTheStoreStartsEmpty) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = _dir / c.name;
    fs::create_directory(folder);
    const std::string path = (folder / "settings.sqlite3").string();
    c.make(path);
    if (HasFatalFailure()) return;
    const std::string originalBytes = ReadBytes(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string originalWal = hadWal ? ReadBytes(path + "-wal") : "";
    WallClock::SetFixed(WallClock::FromDate(kDamageFoundAt));

    LogCapture log;
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    const LogLine& line = log.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    if (c.wholeReason) {
      EXPECT_EQ(line.text, DamagedLine(c.reason, kAsideName));
    } else {
      const std::string head =
          "Settings store settings.sqlite3 was damaged (" + std::string(c.reason);
      const std::string tail =
          "); moved it to " + std::string(kAsideName) + " and started from defaults";
      EXPECT_TRUE(line.text.starts_with(head)) << line.text;
      EXPECT_TRUE(line.text.ends_with(tail)) << line.text;
      // SQLite's own words for the damage, on the same line.
      EXPECT_GT(line.text.size(), head.size() + tail.size() + 5) << line.text;
      EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    }

    // The damaged file is kept byte for byte, with the companion it had and nothing else.
    EXPECT_EQ(ReadBytes(folder / kAsideName), originalBytes);
    std::vector<std::string> moved;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string name = entry.path().filename().string();
      if (name.starts_with(kAsideName)) moved.push_back(name);
    }
    std::sort(moved.begin(), moved.end());
    std::vector<std::string> expected = {kAsideName};
    if (hadWal) expected.push_back(std::string(kAsideName) + "-wal");
    EXPECT_EQ(moved, expected);
    if (hadWal) {
      EXPECT_EQ(ReadBytes((folder / kAsideName).string() + "-wal"), originalWal);
    }

    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("after", 1);
    store.reset();
    auto reopened = SettingsStore::Open(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("after"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(SettingsStoreTest, ASecondDamagedFileInTheSameSecondDoesNotReplaceTheFirst) {
  WallClock::SetFixed(WallClock::FromDate(kDamageFoundAt));
  const std::string secondName = std::string(kAsideName) + "-2";
  LogCapture log;
  WriteBytes(StorePath(), std::string(5000, 'A'));
  EXPECT_TRUE(SettingsStore::Open(StorePath()));
  WriteBytes(StorePath(), std::string(5000, 'B'));
  EXPECT_TRUE(SettingsStore::Open(StorePath()));

  EXPECT_EQ(ReadBytes(_dir / kAsideName), std::string(5000, 'A'));
  EXPECT_EQ(ReadBytes(_dir / secondName), std::string(5000, 'B'));
  EXPECT_EQ(log.Count(LogLevel::Error, DamagedLine("file is not a database", kAsideName)), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, DamagedLine("file is not a database", secondName)), 1);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SettingsStoreTest, AnUnusableLocationGivesNullAndOneErrorLine) {
  WriteBytes(_dir / "plain-file", "I am a file, not a folder");
  const std::string paths[] = {
      (_dir / "missing-folder" / "settings.sqlite3").string(),
      (_dir / "plain-file" / "settings.sqlite3").string(),
      "",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_EQ(SettingsStore::Open(path), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("Settings store " + path), std::string::npos)
        << log.Lines()[0].text;
  }
  EXPECT_FALSE(fs::exists(_dir / "missing-folder"));
  EXPECT_EQ(ReadBytes(_dir / "plain-file"), "I am a file, not a folder");
}

TEST_F(SettingsStoreTest, AReadOnlyPlaceGivesNullAndLeavesTheFileAlone) {
  const fs::path probeFolder = _dir / "probe";
  fs::create_directory(probeFolder);
  fs::permissions(probeFolder, fs::perms::owner_read | fs::perms::owner_exec);
  int probe = ::open((probeFolder / "probe").c_str(), O_CREAT | O_WRONLY, 0600);
  if (probe >= 0) {
    ::close(probe);
    GTEST_SKIP() << "this user can write to read-only folders (root?), nothing to check";
  }

  struct Case {
    const char* name;
    bool fileExists;
    bool fileReadOnly;
    bool folderReadOnly;
  };
  const Case cases[] = {
      {"existing file in a read-only folder", true, false, true},
      {"read-only file in a read-only folder", true, true, true},
      {"read-only file", true, true, false},
      {"new file in a read-only folder", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = _dir / c.name;
    fs::create_directory(folder);
    const std::string path = (folder / "settings.sqlite3").string();
    if (c.fileExists) {
      auto store = SettingsStore::Open(path);
      ASSERT_TRUE(store);
      store->SetInt("kept", 1);
    }
    const std::string before = c.fileExists ? ReadBytes(path) : "";
    if (c.fileReadOnly) fs::permissions(path, fs::perms::owner_read);
    if (c.folderReadOnly) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    LogCapture log;
    EXPECT_EQ(SettingsStore::Open(path), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("Settings store " + path), std::string::npos)
        << log.Lines()[0].text;
    EXPECT_EQ(fs::exists(path), c.fileExists);
    EXPECT_EQ(ReadBytes(path), before);
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
          << entry.path();
    }
  }
}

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

// Reads acknowledged indexes until `stopAt` have arrived (or, with stopAt < 0, until the pipe
// closes). Returns how many arrived in order; -1 if one arrived out of order.
int ReadAcks(int fd, int acked, int stopAt) {
  int index = 0;
  std::size_t have = 0;
  while (stopAt < 0 || acked < stopAt) {
    ssize_t n = read(fd, reinterpret_cast<char*>(&index) + have, sizeof index - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    have += static_cast<std::size_t>(n);
    if (have < sizeof index) continue;
    have = 0;
    if (index != acked) return -1;
    ++acked;
  }
  return acked;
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
