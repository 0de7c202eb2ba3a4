/*
 * Plants damaged, oddly shaped or unreachable files where a store should be and checks how
 * SettingsStore::Open answers. Damage is recovered from: the file moves aside under a name taken
 * from the clock, one error line is logged and an empty store takes its place. A location that
 * cannot be used gives null instead, also with one error line, and nothing is moved. WallClock has
 * to be fixed before the damaged file is opened, because the expected names carry the time to the
 * second.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/SettingsStoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

using namespace storetest;

// ---- Damaged and unusable files -------------------------------------------------------------

const CalendarDate kDamageFoundAt{2025, 3, 14, 9, 26, 53};
// Spells out kDamageFoundAt as date and time, zero-padded: 2025, 3, 14, 9, 26, 53 becomes
// 20250314-092653. The two constants must change together.
constexpr const char* kAsideName = "settings.sqlite3.corrupt-20250314-092653";

// The whole line is compared, so a change of wording in the store has to be repeated here. It
// names the file without its folder.
std::string DamagedLine(const std::string& reason, const std::string& asideName) {
  return "Settings store settings.sqlite3 was damaged (" + reason + "); moved it to " + asideName +
         " and started from defaults";
}

// A real store whose table pages are overwritten after it was written and closed; page 1 (the
// schema) is left intact so only the integrity check can tell.
void WriteStoreWithDamagedPages(const std::string& path) {
  {
    // The inner block closes the store before the bytes are read. On closing its last connection
    // SQLite moves the WAL into the main file, so the table pages are there to overwrite.
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    // 300 values of 200 bytes are 60,000 bytes, over 14 pages of 4096, so the range overwritten
    // below lies well inside the file.
    for (int i = 0; i < 300; ++i)
      store->SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string bytes = ReadBytes(path);
  // A failed ASSERT leaves only this helper, not the test, which is why the caller asks
  // HasFatalFailure() after each maker.
  ASSERT_GT(bytes.size(), 8u * 4096u);
  // Overwrites bytes 12288 to 20479. The XOR changes only the low six bits, so the bytes vary
  // (0xA5, then 0xA4) but none is ever zero, and the range cannot pass for unused space.
  for (std::size_t i = 3 * 4096; i < 5 * 4096; ++i)
    bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3f));
  WriteBytes(path, bytes);
}

// A real store whose header claims five free pages it does not have: every page reads fine and
// only the integrity check notices.
void WriteStoreWithWrongFreelist(const std::string& path) {
  {
    // Closed at the end of the block for the same reason as above: the header edited below must be
    // the final one.
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("key1", 1);
  }
  std::string bytes = ReadBytes(path);
  // Index 39 is written next, so the file needs at least 40 bytes.
  ASSERT_GT(bytes.size(), 40u);
  bytes[39] = 5;  // Low byte of the big-endian free page count at offset 36.
  WriteBytes(path, bytes);
}

// One way to spoil a file, and what the log must say about it. The maker is a plain function
// pointer, so only named functions and lambdas without captures fit.
struct DamageCase {
  // Also used as the folder name of the case, so it must be unique and valid in a path.
  const char* name;
  void (*make)(const std::string& path);
  const char* reason;  // The reason the error line gives, or how it starts when SQLite words it.
  // True compares the complete log line; false checks only its start and end, for reasons that
  // contain SQLite's own text.
  bool wholeReason;
};

// Rows that build a table by hand also plant a key 'old', so the test can tell whether anything of
// the rejected file shows through in the new store.
const DamageCase kDamageCases[] = {
    {"garbage bytes",
     [](const std::string& path) {
       // Longer than a database header and without SQLite's opening signature, so SQLite itself
       // refuses it.
       std::string garbage;
       for (int i = 0; i < 200; ++i)
         garbage += "not a database " + std::to_string(i * 7919);
       WriteBytes(path, garbage);
       // Gives the test a companion file to follow; this row makes its hadWal branches run.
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
       // The view offers the three expected column names and a readable row, so selecting from it
       // would work. Only a look at what kind of object it is tells it apart.
       Db db = OpenRaw(path);
       Exec(db.get(),
            "CREATE TABLE other(x); CREATE VIEW settings AS SELECT 'old' AS key, "
            "'int' AS kind, 1 AS value");
     },
     "the settings table has the wrong layout", true},
    {"a value column declared TEXT",
     [](const std::string& path) {
       // TEXT affinity turns the inserted number 500000 into the text '500000', so an int would
       // not come back as an integer.
       Db db = OpenRaw(path);
       Exec(db.get(),
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value TEXT "
            "NOT NULL); INSERT INTO settings VALUES('old', 'int', 500000)");
     },
     "the settings table has the wrong layout (value is declared as TEXT)", true},
    {"a key column declared INTEGER",
     [](const std::string& path) {
       // In SQLite an INTEGER PRIMARY KEY is the row id and takes integers only, so text keys
       // could not be stored.
       Db db = OpenRaw(path);
       Exec(db.get(),
            "CREATE TABLE settings(key INTEGER PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value "
            "NOT NULL); INSERT INTO settings VALUES(7, 'int', 1)");
     },
     "the settings table has the wrong layout (key is declared as INTEGER)", true},
    {"a kind column without a type",
     [](const std::string& path) {
       // A column without a type has no TEXT affinity. That is right for value, which holds
       // several kinds, but not for kind.
       Db db = OpenRaw(path);
       Exec(db.get(),
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind NOT NULL, value NOT NULL); "
            "INSERT INTO settings VALUES('old', 'int', 1)");
     },
     "the settings table has the wrong layout (kind is declared without a type)", true},
    {"keys that compare without case",
     [](const std::string& path) {
       // NOCASE would make 'Present' and 'present' one key, while the store keeps them apart.
       Db db = OpenRaw(path);
       Exec(db.get(),
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, kind TEXT NOT "
            "NULL, value NOT NULL); INSERT INTO settings VALUES('old', 'int', 1)");
     },
     "the settings table has the wrong layout (key compares as NOCASE)", true},
    {"a table named Settings that compares keys without case",
     [](const std::string& path) {
       // SQLite ignores case in table names and keywords, and varchar(64) counts as TEXT, so the
       // reason given must still be the collation.
       Db db = OpenRaw(path);
       Exec(db.get(),
            "CREATE TABLE Settings(key varchar(64) PRIMARY KeY NOT NULL COLLATE NOCASE, kind text, "
            "value BLOB); INSERT INTO settings VALUES('old', 'int', 1)");
     },
     "the settings table has the wrong layout (key compares as NOCASE)", true},
    {"a trigger that drops every write",
     [](const std::string& path) {
       // The columns are as they should be, but every later insert would succeed and leave no row.
       // The trigger is created after 'old' is inserted, so that row stays.
       Db db = OpenRaw(path);
       Exec(db.get(),
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT "
            "NULL); INSERT INTO settings VALUES('old', 'int', 1); CREATE TRIGGER gone AFTER "
            "INSERT ON settings BEGIN DELETE FROM settings WHERE key = new.key; END");
     },
     "the settings table has the wrong layout (it has triggers)", true},
    {"damaged pages", WriteStoreWithDamagedPages, "", false},
    {"wrong free page count", WriteStoreWithWrongFreelist, "integrity check failed: ", false},
};

TEST_F(SettingsStoreTest, ADamagedFileIsMovedAsideWithOneErrorLineAndTheStoreStartsEmpty) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    // With a folder for each case the same aside name is free every time, although the clock
    // stands still.
    const fs::path folder = _dir / c.name;
    fs::create_directory(folder);
    const std::string path = (folder / "settings.sqlite3").string();
    c.make(path);
    if (HasFatalFailure()) return;
    // The bytes and the WAL must be read before Open, which moves them away.
    const std::string originalBytes = ReadBytes(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string originalWal = hadWal ? ReadBytes(path + "-wal") : "";
    WallClock::SetFixed(WallClock::FromDate(kDamageFoundAt));

    // Starts after the maker has run, so only lines from the Open under test and what follows are
    // counted.
    LogCapture log;
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    const LogLine& line = log.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    if (c.wholeReason) {
      EXPECT_EQ(line.text, DamagedLine(c.reason, kAsideName));
    } else {
      // Ends before the closing bracket, since SQLite's text follows; with an empty reason it
      // stops right after the opening bracket.
      const std::string head =
          "Settings store settings.sqlite3 was damaged (" + std::string(c.reason);
      const std::string tail =
          "); moved it to " + std::string(kAsideName) + " and started from defaults";
      EXPECT_TRUE(line.text.starts_with(head)) << line.text;
      EXPECT_TRUE(line.text.ends_with(tail)) << line.text;
      // SQLite's own words for the damage, on the same line.
      EXPECT_GT(line.text.size(), head.size() + tail.size() + 5) << line.text;
      // An integrity check can report several rows, and they must still end up in one log line.
      EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    }

    // The damaged file is kept byte for byte, with the companion it had and nothing else.
    EXPECT_EQ(ReadBytes(folder / kAsideName), originalBytes);
    std::vector<std::string> moved;
    // Collects by prefix, so an unexpected companion or a second numbered copy would show up as an
    // extra name.
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string name = entry.path().filename().string();
      if (name.starts_with(kAsideName)) moved.push_back(name);
    }
    // Directory order is unspecified. Sorted, the plain name comes before the same name with
    // "-wal", as in expected.
    std::sort(moved.begin(), moved.end());
    std::vector<std::string> expected = {kAsideName};
    if (hadWal) expected.push_back(std::string(kAsideName) + "-wal");
    EXPECT_EQ(moved, expected);
    if (hadWal) {
      EXPECT_EQ(ReadBytes((folder / kAsideName).string() + "-wal"), originalWal);
    }

    // 'old' comes from the handmade tables and 'key1' from the two real stores that were damaged.
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("after", 1);
    store.reset();
    auto reopened = SettingsStore::Open(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("after"), 1);
    // Still the one line from the first Open: the replacement file opens without complaint.
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

// The counterpart of the layout cases above. SQLite derives TEXT affinity from varchar(64) and
// text, and BLOB behaves like no declared type, so this table must be accepted and its row kept.
TEST_F(SettingsStoreTest, DeclaredTypesOfTheSameAffinityAreTheSameShape) {
  {
    Db db = OpenRaw(StorePath());
    Exec(db.get(),
         "CREATE TABLE settings(key varchar(64) PRIMARY KEY NOT NULL, kind text NOT NULL, value "
         "BLOB NOT NULL); INSERT INTO settings VALUES('BTC_Money', 'int', 500000)");
  }
  LogCapture log;
  auto store = SettingsStore::Open(StorePath());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("BTC_Money"), 500000);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
}

// Both files are found at the same fixed second, so their aside names clash and the second one
// gets "-2".
TEST_F(SettingsStoreTest, ASecondDamagedFileInTheSameSecondDoesNotReplaceTheFirst) {
  WallClock::SetFixed(WallClock::FromDate(kDamageFoundAt));
  const std::string secondName = std::string(kAsideName) + "-2";
  LogCapture log;
  WriteBytes(StorePath(), std::string(5000, 'A'));
  // The returned store is a temporary destroyed at the end of the statement, so the file is closed
  // before the next WriteBytes replaces it.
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
  // Among them, a folder that does not exist and a path that runs through a plain file.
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
    // Here the line gives the full path, unlike the damage line, which has the file name only.
    EXPECT_NE(log.Lines()[0].text.find("Settings store " + path), std::string::npos)
        << log.Lines()[0].text;
  }
  // Open must not create missing parent folders.
  EXPECT_FALSE(fs::exists(_dir / "missing-folder"));
  EXPECT_EQ(ReadBytes(_dir / "plain-file"), "I am a file, not a folder");
}

TEST_F(SettingsStoreTest, AReadOnlyPlaceGivesNullAndLeavesTheFileAlone) {
  const fs::path probeFolder = _dir / "probe";
  fs::create_directory(probeFolder);
  // Read and execute let the folder be listed and entered, but no file can be created in it.
  fs::permissions(probeFolder, fs::perms::owner_read | fs::perms::owner_exec);
  int probe = ::open((probeFolder / "probe").c_str(), O_CREAT | O_WRONLY, 0600);
  // Root is not held back by permission bits, so the cases below would open normally and prove
  // nothing.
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
  // The read-only file in a writable folder matters most for the last check: renaming needs write
  // permission on the folder alone, so moving the file aside would succeed there.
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
    // Made while the folder is still writable, and closed at the end of the block before the
    // permissions change.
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
    // Lack of permission is not damage, so no aside copy may appear.
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
          << entry.path();
    }
  }
}

}  // namespace
}  // namespace engine
