// Shared pieces of the settings store tests: a fixture with a fresh temporary folder for store
// files, and raw SQLite and byte access to look at those files behind the store's back.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "support/HeadlessEngine.h"

namespace engine::storetest {

namespace fs = std::filesystem;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

inline Db OpenRaw(const std::string& path) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  return Db(raw);
}

inline void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
}

// Every row of the first column of `sql`, joined by newlines; the error text if it fails.
inline std::string QueryText(sqlite3* db, const char* sql) {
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

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }

  void TearDown() override {
    // The store closes its file before the folder goes.
    Prefs::Install(nullptr);
    WallClock::Set({});
    Log::SetConsoleEnabled(true);
  }

  std::string StorePath() const { return (_dir / "settings.sqlite3").string(); }

  testsupport::TempFolder _folder;
  const fs::path& _dir = _folder.path();
};

// For the kill tests, whose child writes the index of each acknowledged write to a pipe: reads
// acknowledged indexes until `stopAt` have arrived (or, with stopAt < 0, until the pipe closes).
// Returns how many arrived in order; -1 if one arrived out of order.
inline int ReadAcks(int fd, int acked, int stopAt) {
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

}  // namespace engine::storetest
