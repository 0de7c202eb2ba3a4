// The store's layout check: the input is SQL run on a fresh file (only table, index, trigger and
// view statements and row changes are let through), then the store opens that file. Whatever it
// accepts must store faithfully: every value written reads back the same, after a reopen too,
// and no two keys share a value. A file it refuses is moved aside and a fresh store starts.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path g_folder;

// Lets the input shape the file and nothing else: no ATTACH (a file elsewhere), no PRAGMA, no
// VACUUM INTO.
int OnlyShapes(void*, int action, const char*, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_ALTER_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
      return SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

void Shape(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_set_authorizer(db, OnlyShapes, nullptr);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
}

void RequireFaithful(const engine::SettingsStore& store, const char* when) {
  fuzz::Require(store.GetInt("BTC_Money", -1) == 500000, when);
  fuzz::Require(store.GetInt("btc_money", -1) == 7, when);
  fuzz::Require(store.GetFloat("volume", -1.0f) == 0.25f, when);
  fuzz::Require(store.GetString("LastBonusTime", "?") == "133000000000000000", when);
  fuzz::Require(store.GetInt("42", -1) == 42, when);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  g_folder = fs::temp_directory_path() / ("store-layout-fuzz-" + std::to_string(::getpid()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  fs::remove_all(g_folder, ec);
  fs::create_directories(g_folder, ec);
  const std::string path = (g_folder / "settings.sqlite3").string();
  Shape(path, std::string(reinterpret_cast<const char*>(data), size));
  {
    auto store = engine::SettingsStore::Open(path);
    if (!store) return 0;  // refused with its line: nothing is written through
    store->SetInt("BTC_Money", 500000);
    store->SetInt("btc_money", 7);
    store->SetFloat("volume", 0.25f);
    store->SetString("LastBonusTime", "133000000000000000");
    store->SetInt("42", 42);
    if (store->FailedWrites() > 0) return 0;  // told as failed saves, not lost quietly
    RequireFaithful(*store, "an accepted layout lost a write");
  }
  auto reopened = engine::SettingsStore::Open(path);
  fuzz::Require(reopened != nullptr, "a store it wrote cannot be opened again");
  RequireFaithful(*reopened, "an accepted layout lost a write across a reopen");
  return 0;
}
