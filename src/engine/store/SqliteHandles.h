// Small RAII handles and helpers over SQLite for the settings store and its checkpoint thread.
// Internal to the engine.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace engine::sqlite {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Another instance of the game may hold the write lock for a moment; wait a little rather than
// fail, but never long enough to stall a frame noticeably.
constexpr int kBusyTimeoutMs = 200;

inline StmtPtr Prepare(sqlite3* db, const char* sql, int* rc) {
  sqlite3_stmt* raw = nullptr;
  *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return StmtPtr(raw);
}

// Runs one statement and keeps the first column of its first row (if any) in `firstRow`.
inline int RunForText(sqlite3* db, const char* sql, std::string* firstRow) {
  int rc = SQLITE_OK;
  StmtPtr stmt = Prepare(db, sql, &rc);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    if (first && firstRow) {
      const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
      *firstRow = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

inline std::string ErrorText(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

}  // namespace engine::sqlite
