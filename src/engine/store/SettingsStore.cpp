#include "engine/store/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/core/WallClock.h"
#include "engine/store/SqliteHandles.h"
#include "engine/store/StoreFileAside.h"
#include "engine/store/WalCheckpointer.h"

namespace engine {

using namespace sqlite;

namespace {

namespace fs = std::filesystem;

// A key whose writes keep failing gets one log line per this many seconds.
constexpr double kWriteLineSeconds = 60.0;
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

int PrimaryCode(int rc) {
  return rc & 0xff;
}

bool IsDamage(int rc) {
  int primary = PrimaryCode(rc);
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Puts a cached statement back in its ready state on every exit path: a SELECT left mid-step
// would keep a read transaction open and stall every checkpoint.
class StmtUse {
 public:
  explicit StmtUse(sqlite3_stmt* stmt) : _stmt(stmt) {}
  ~StmtUse() {
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;

 private:
  sqlite3_stmt* _stmt;
};

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The first problem quick_check names, without its "*** in database main ***" heading, on one
// line so the log keeps one line per event.
std::string OneLine(std::string text) {
  if (text.starts_with("***")) {
    std::size_t end = text.find('\n');
    text = end == std::string::npos ? text : text.substr(end + 1);
  }
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// Why a file cannot serve as the store: damaged (move it aside) or unusable (give up).
struct Failure {
  bool damaged = false;
  std::string reason;
};

Failure FromCode(sqlite3* db, int rc) {
  return {IsDamage(rc), ErrorText(db, rc)};
}

// The column affinity SQLite gives a declared type (its rules, in their order).
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity AffinityOf(std::string_view declared) {
  std::string upper(declared);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  auto has = [&](const char* part) { return upper.find(part) != std::string::npos; };
  if (has("INT")) return Affinity::Integer;
  if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
  if (has("BLOB") || upper.empty()) return Affinity::Blob;
  if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
  return Affinity::Numeric;
}

std::optional<Failure> CheckTableShape(sqlite3* db) {
  std::string type;
  // Table names compare without case: "Settings" is the same table to every statement below.
  int rc = RunForText(db, "SELECT type FROM sqlite_master WHERE lower(name) = 'settings'", &type);
  if (rc != SQLITE_OK) return FromCode(db, rc);
  if (type.empty()) {
    // A new file, or another program's database: the table is created below, beside its tables.
    std::string others;
    if (RunForText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", &others) ==
            SQLITE_OK &&
        !others.empty() && others != "0") {
      const char* file = sqlite3_db_filename(db, "main");
      Log::Warning("Settings store " + fs::path(file ? file : "").filename().string() + " holds " +
                   others + " tables of another program; the settings table is added beside them");
    }
    return std::nullopt;
  }
  const Failure wrongShape{true, "the settings table has the wrong layout"};
  if (type != "table") return wrongShape;

  StmtPtr info = Prepare(db, "PRAGMA table_info(settings)", &rc);
  if (rc != SQLITE_OK) return FromCode(db, rc);
  // The names, and the affinity each declared type gives: a value column declared TEXT (or
  // INTEGER...) would convert what is written, so every integer would read back as text.
  struct Column {
    const char* name;
    Affinity affinity;
  };
  static constexpr Column kColumns[] = {
      {"key", Affinity::Text}, {"kind", Affinity::Text}, {"value", Affinity::Blob}};
  int column = 0;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(info.get(), 1);
    const unsigned char* declared = sqlite3_column_text(info.get(), 2);
    int pk = sqlite3_column_int(info.get(), 5);
    bool wantPk = column == 0;
    if (column >= 3 || !name ||
        std::string_view(reinterpret_cast<const char*>(name)) != kColumns[column].name ||
        (pk != 0) != wantPk) {
      return wrongShape;
    }
    const std::string_view type = declared ? reinterpret_cast<const char*>(declared) : "";
    if (AffinityOf(type) != kColumns[column].affinity) {
      return Failure{true, "the settings table has the wrong layout (" +
                               std::string(kColumns[column].name) + " is declared " +
                               (type.empty() ? std::string("without a type")
                                             : "as " + std::string(type.substr(0, 40))) +
                               ")"};
    }
    ++column;
  }
  if (rc != SQLITE_DONE) return FromCode(db, rc);
  if (column != 3) return wrongShape;
  // Keys compare byte for byte: another collation (NOCASE) would make two keys one.
  const char* collation = nullptr;
  rc = sqlite3_table_column_metadata(db, "main", "settings", "key", nullptr, &collation, nullptr,
                                     nullptr, nullptr);
  if (rc != SQLITE_OK) return FromCode(db, rc);
  if (!collation || std::string_view(collation) != "BINARY")
    return Failure{true, "the settings table has the wrong layout (key compares as " +
                             std::string(collation ? collation : "?").substr(0, 40) + ")"};
  // A trigger on the table would change or drop what is written behind the store's back.
  std::string triggers;
  rc = RunForText(db,
                  "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND "
                  "tbl_name = 'settings' COLLATE NOCASE",
                  &triggers);
  if (rc != SQLITE_OK) return FromCode(db, rc);
  if (!triggers.empty() && triggers != "0")
    return Failure{true, "the settings table has the wrong layout (it has triggers)"};
  return std::nullopt;
}

std::string FileName(const std::string& path) {
  return fs::path(path).filename().string();
}

}  // namespace

struct SettingsStore::Impl {
  std::string path;  // Empty for an in-memory store.
  std::string name;  // What log lines call this store.
  // Declared before the statements so they are finalized before the connection closes.
  DbPtr db;
  StmtPtr upsert;
  StmtPtr select;
  StmtPtr remove;
  StmtPtr removeAll;
  BusyWait busy;  // the main connection's
  // Copies the WAL into the main file in the background (file stores only).
  std::unique_ptr<Checkpointer> checkpointer;
  // Failed writes: how many in all, and per key when its last line was logged and how many
  // failed since (a full disk fails every write; one line a minute per key says so).
  int64_t failedWrites = 0;
  struct Throttle {
    double lastLine = 0.0;
    int since = 0;
  };
  std::map<std::string, Throttle, std::less<>> writeLines;
  // Keys whose stored value did not fit its kind, warned about once.
  mutable std::set<std::string, std::less<>> badValues;
  WriteObserver observer;
  // The file as opened (device and inode), to notice when it is gone from its path: SQLite
  // goes on writing into a deleted file without a word.
  dev_t fileDevice = 0;
  ino_t fileInode = 0;
  // The file is gone from its path; the open connection still holds every value.
  bool fileGone = false;
  int64_t fileLosses = 0;

  ~Impl() { Close(); }

  // Opens `path` and checks it can serve as the store; on failure `db` is closed again.
  std::optional<Failure> TryOpen();
  std::optional<Failure> PrepareStatements();
  // Hands checkpoints to a background thread; SQLite's own stay on if it cannot start.
  void StartCheckpointer();
  void Close();

  void LogFailure(std::string_view action, std::string_view key) const;
  void LogWriteFailure(std::string_view action, std::string_view key);
  void WarnBadValue(std::string_view key, std::string_view expected) const;
  bool RunWrite(sqlite3_stmt* stmt, std::string_view action, std::string_view key);
  // Writes and tells the observer before and after (`shown` is the value as text).
  void Write(std::string_view key, const char* kind, std::string_view shown, auto bindValue);
  // Calls `onValue(stmt)` with the value in column 0 when `key` is stored as `kind`.
  void Read(std::string_view key, const char* kind, auto onValue) const;
  // Notes the file's identity (after an open).
  void NoteFile();
  // After a write: whether the file is still at its path; when it went, says so once, and when
  // its folder is there again, writes everything back into it.
  void CheckFile();
  // Writes every value into a new file at `path` and goes on with that file. False, with a line,
  // when it cannot.
  bool WriteBack();
};

void SettingsStore::Impl::NoteFile() {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    fileDevice = st.st_dev;
    fileInode = st.st_ino;
  }
}

void SettingsStore::Impl::CheckFile() {
  if (path.empty() || !db) return;
  struct stat st {};
  const bool there =
      ::stat(path.c_str(), &st) == 0 && st.st_dev == fileDevice && st.st_ino == fileInode;
  if (there) return;
  if (!fileGone) {
    fileGone = true;
    ++fileLosses;
    Log::Error("Settings store " + name +
               " is gone from its folder (deleted?); the progress is kept and written again "
               "when the folder is back, or at exit");
  }
  std::error_code ec;
  if (fs::is_directory(fs::path(path).parent_path(), ec) && WriteBack())
    Log::Info("Settings store " + name + " is back in its folder with the progress kept");
}

bool SettingsStore::Impl::WriteBack() {
  // A file that appeared at the path meanwhile is not ours to replace.
  std::error_code ec;
  if (fs::exists(path, ec)) return false;
  // The old connection must never delete a -wal or -shm by name when it closes: those names are
  // the new file's from now on. What is still there under them belongs to the old file (only it
  // was deleted) and goes; the old connection keeps its own handles.
  if (checkpointer) {
    sqlite3_wal_hook(db.get(), nullptr, nullptr);
    checkpointer.reset();
  }
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  storefiles::RemoveNewCompanions(path, storefiles::Companions{});
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbPtr target(raw);
  sqlite3_backup* backup =
      rc == SQLITE_OK ? sqlite3_backup_init(target.get(), "main", db.get(), "main") : nullptr;
  if (backup) {
    sqlite3_backup_step(backup, -1);
    rc = sqlite3_backup_finish(backup);
  } else if (rc == SQLITE_OK) {
    rc = sqlite3_errcode(target.get());
  }
  target.reset();
  if (rc != SQLITE_OK) {
    Log::Error("Settings store " + name + " could not be written back to " + path + " (" +
               sqlite3_errstr(rc) + ")");
    fs::remove(path, ec);
    return false;
  }
  // Go on with the new file. The old connection (and its values) stays until the new one opens.
  DbPtr oldDb = std::move(db);
  StmtPtr oldUpsert = std::move(upsert), oldSelect = std::move(select),
          oldRemove = std::move(remove), oldRemoveAll = std::move(removeAll);
  if (auto failure = TryOpen()) {
    db = std::move(oldDb);
    upsert = std::move(oldUpsert);
    select = std::move(oldSelect);
    remove = std::move(oldRemove);
    removeAll = std::move(oldRemoveAll);
    Log::Error("Settings store " + name + " was written back but cannot be opened again (" +
               failure->reason + ")");
    fs::remove(path, ec);
    return false;
  }
  std::string mode;
  if (RunForText(db.get(), "PRAGMA journal_mode", &mode) == SQLITE_OK && mode == "wal")
    StartCheckpointer();
  NoteFile();
  fileGone = false;
  return true;
}

void SettingsStore::Impl::Close() {
  // The thread goes first: closing the main connection, the last one, then copies what is left
  // of the WAL into the main file and removes the WAL.
  if (checkpointer) {
    sqlite3_wal_hook(db.get(), nullptr, nullptr);
    checkpointer.reset();
  }
  removeAll.reset();
  remove.reset();
  select.reset();
  upsert.reset();
  db.reset();
}

std::optional<Failure> SettingsStore::Impl::PrepareStatements() {
  int rc = SQLITE_OK;
  upsert = Prepare(db.get(),
                   "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                   &rc);
  if (rc == SQLITE_OK)
    select = Prepare(db.get(), "SELECT value, kind FROM settings WHERE key = ?1", &rc);
  if (rc == SQLITE_OK) remove = Prepare(db.get(), "DELETE FROM settings WHERE key = ?1", &rc);
  if (rc == SQLITE_OK) removeAll = Prepare(db.get(), "DELETE FROM settings", &rc);
  if (rc != SQLITE_OK) {
    // The checks before passed, so a table SQLite still refuses is one we cannot use.
    return Failure{true, "the settings table cannot be used: " + ErrorText(db.get(), rc)};
  }
  return std::nullopt;
}

void SettingsStore::Impl::StartCheckpointer() {
  if (!kHasThreads) return;  // SQLite's own checkpoints, on the main thread
  std::string error;
  checkpointer = Checkpointer::Start(path, &error);
  if (!checkpointer) {
    Log::Warning("Settings store " + name + " checkpoints on the main thread (" + error + ")");
    return;
  }
  // Replaces SQLite's automatic checkpoint, which is itself such a hook.
  sqlite3_wal_hook(db.get(), OnCommit, checkpointer.get());
}

std::optional<Failure> SettingsStore::Impl::TryOpen() {
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db.reset(raw);  // SQLite hands out a handle even when opening fails; it must still be closed.
  auto fail = [this](Failure failure) {
    Close();
    return failure;
  };
  if (rc != SQLITE_OK) return fail(FromCode(db.get(), rc));
  sqlite3_busy_handler(db.get(), BusyWait::Handler, &busy);
  // Until the file has passed its checks, closing must not checkpoint a WAL into it (or delete
  // the WAL): a damaged file is kept exactly as it was found.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string verdict;
  rc = RunForText(db.get(), "PRAGMA quick_check", &verdict);
  if (rc != SQLITE_OK) return fail(FromCode(db.get(), rc));
  if (verdict != "ok") return fail({true, "integrity check failed: " + OneLine(verdict)});
  if (sqlite3_db_readonly(db.get(), "main") == 1) return fail({false, "the file is read-only"});
  if (auto shape = CheckTableShape(db.get())) return fail(*shape);

  std::string mode;
  rc = RunForText(db.get(), "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return fail(FromCode(db.get(), rc));
  // WAL with synchronous=NORMAL: a commit is one append to the -wal file with no fsync, so a write
  // costs microseconds. The appended frames are in the OS's hands before the call returns, which
  // makes every acknowledged write survive a killed or crashed process. Only a power cut or OS
  // crash can lose the last few commits (never corrupting the file); Flush closes that window
  // at the moments that matter. FULL would fsync on every commit: milliseconds per write.
  const char* sync = "PRAGMA synchronous=NORMAL";
  if (mode != "wal") {
    // Some file systems cannot share the WAL index; the rollback journal needs FULL to be safe.
    Log::Warning("Settings store " + name + " cannot use write-ahead logging (journal mode '" +
                 mode + "'); writes will be slower");
    sync = "PRAGMA synchronous=FULL";
  }
  rc = sqlite3_exec(db.get(), sync, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(FromCode(db.get(), rc));

  rc = sqlite3_exec(db.get(),
                    "CREATE TABLE IF NOT EXISTS settings("
                    "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(FromCode(db.get(), rc));
  if (auto failure = PrepareStatements()) return fail(*failure);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return std::nullopt;
}

void SettingsStore::Impl::LogFailure(std::string_view action, std::string_view key) const {
  std::string line = "Settings store " + name + " could not " + std::string(action);
  if (!key.empty()) line += " '" + std::string(key) + "'";
  line += " (" + std::string(db ? sqlite3_errmsg(db.get()) : "no database") + ")";
  Log::Error(line);
}

void SettingsStore::Impl::LogWriteFailure(std::string_view action, std::string_view key) {
  ++failedWrites;
  const double now = WallClock::NowLocalSeconds();
  std::string slot = std::string(action) + " " + std::string(key);
  auto it = writeLines.find(slot);
  if (it != writeLines.end() && std::fabs(now - it->second.lastLine) < kWriteLineSeconds) {
    ++it->second.since;
    return;
  }
  int since = it == writeLines.end() ? 0 : it->second.since;
  writeLines[slot] = Throttle{now, 0};
  std::string line = "Settings store " + name + " could not " + std::string(action);
  if (!key.empty()) line += " '" + std::string(key) + "'";
  line += " (" + std::string(db ? sqlite3_errmsg(db.get()) : "no database") + ")";
  if (since > 0) line += "; " + std::to_string(since) + " more times since the last line";
  Log::Error(line);
}

void SettingsStore::Impl::WarnBadValue(std::string_view key, std::string_view expected) const {
  if (badValues.count(key)) return;
  badValues.emplace(key);
  Log::Warning("Settings store " + name + " holds '" + std::string(key) + "' but not as " +
               std::string(expected) + "; it reads as the default");
}

bool SettingsStore::Impl::RunWrite(sqlite3_stmt* stmt, std::string_view action,
                                   std::string_view key) {
  int rc;
  {
    StmtUse use(stmt);
    rc = sqlite3_step(stmt);
  }
  if (rc == SQLITE_DONE) {
    CheckFile();
    return true;
  }
  LogWriteFailure(action, key);
  return false;
}

void SettingsStore::Impl::Write(std::string_view key, const char* kind, std::string_view shown,
                                auto bindValue) {
  if (observer) observer(key, shown, false);
  if (!upsert) {
    LogWriteFailure("save", key);
    return;
  }
  sqlite3_stmt* stmt = upsert.get();
  // Bind failures only come from out-of-memory or oversized values; step then reports them.
  BindText(stmt, 1, key);
  sqlite3_bind_text(stmt, 2, kind, -1, SQLITE_STATIC);
  bindValue(stmt, 3);
  if (RunWrite(stmt, "save", key) && observer) observer(key, shown, true);
}

void SettingsStore::Impl::Read(std::string_view key, const char* kind, auto onValue) const {
  if (!select) return;
  sqlite3_stmt* stmt = select.get();
  StmtUse use(stmt);
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return;
  if (rc != SQLITE_ROW) {
    LogFailure("read", key);
    return;
  }
  const unsigned char* storedKind = sqlite3_column_text(stmt, 1);
  if (storedKind && std::string_view(reinterpret_cast<const char*>(storedKind)) == kind)
    onValue(stmt);
}

SettingsStore::SettingsStore() : _impl(std::make_unique<Impl>()) {
  _impl->name = "(in memory)";
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(
      ":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  _impl->db.reset(raw);
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(_impl->db.get(),
                      "CREATE TABLE settings("
                      "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)",
                      nullptr, nullptr, nullptr);
  }
  std::optional<Failure> failure;
  if (rc != SQLITE_OK) {
    failure = FromCode(_impl->db.get(), rc);
  } else {
    failure = _impl->PrepareStatements();
  }
  if (failure) {
    // Only out-of-memory gets here; the store then answers defaults and logs each lost write.
    Log::Error("In-memory settings store could not be created (" + failure->reason + ")");
    _impl->Close();
  }
}

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SettingsStore::~SettingsStore() {
  if (!_impl->fileGone || !_impl->db) return;
  // The last chance: the folder is made again and the progress goes into a new file there.
  std::error_code ec;
  fs::create_directories(fs::path(_impl->path).parent_path(), ec);
  if (_impl->WriteBack())
    Log::Error("Settings store " + _impl->name + " was gone at exit; the progress is in a new " +
               _impl->path);
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
  if (path.empty()) {
    Log::Error("Settings store cannot be opened: no file name given");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->name = FileName(path);

  const storefiles::Companions found = storefiles::FindCompanions(path);
  std::optional<Failure> failure = impl->TryOpen();
  if (failure && failure->damaged) {
    const std::string damage = failure->reason;
    std::string error;
    std::optional<std::string> aside = storefiles::MoveAside(path, found, &error);
    if (!aside) {
      Log::Error("Settings store " + path + " is damaged (" + damage +
                 ") and could not be moved aside (" + error + ")");
      return nullptr;
    }
    failure = impl->TryOpen();
    if (failure) {
      storefiles::RemoveNewCompanions(path, storefiles::Companions{});
      Log::Error("Settings store " + path + " was damaged (" + damage + "); moved it to " +
                 FileName(*aside) + " but cannot start a new one (" + failure->reason + ")");
      return nullptr;
    }
    Log::Error("Settings store " + impl->name + " was damaged (" + damage + "); moved it to " +
               FileName(*aside) + " and started from defaults");
  }
  if (failure) {
    storefiles::RemoveNewCompanions(path, found);
    Log::Error("Settings store " + path + " cannot be opened for writing (" + failure->reason +
               ")");
    return nullptr;
  }
  // Only with write-ahead logging: a rollback journal has no WAL to copy.
  std::string mode;
  if (RunForText(impl->db.get(), "PRAGMA journal_mode", &mode) == SQLITE_OK && mode == "wal")
    impl->StartCheckpointer();
  impl->NoteFile();
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

const std::string& SettingsStore::Path() const {
  return _impl->path;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  _impl->Write(key, kKindInt, _impl->observer ? std::to_string(value) : std::string(),
               [value](sqlite3_stmt* stmt, int index) { sqlite3_bind_int(stmt, index, value); });
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    // SQLite stores NaN as NULL; keep the previous value rather than lose the key.
    Log::Warning("Settings store " + _impl->name + " did not save '" + std::string(key) +
                 "': not a number");
    return;
  }
  char shown[32] = "";
  if (_impl->observer) std::snprintf(shown, sizeof shown, "%.9g", static_cast<double>(value));
  _impl->Write(key, kKindFloat, shown, [value](sqlite3_stmt* stmt, int index) {
    sqlite3_bind_double(stmt, index, static_cast<double>(value));
  });
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  _impl->Write(key, kKindString, value,
               [value](sqlite3_stmt* stmt, int index) { BindText(stmt, index, value); });
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  int result = defaultValue;
  _impl->Read(key, kKindInt, [&](sqlite3_stmt* stmt) {
    sqlite3_int64 value = 0;
    if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) value = sqlite3_column_int64(stmt, 0);
    if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
      _impl->WarnBadValue(key, "a 32-bit integer");
      return;
    }
    result = static_cast<int>(value);
  });
  return result;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  float result = defaultValue;
  _impl->Read(key, kKindFloat, [&](sqlite3_stmt* stmt) {
    int type = sqlite3_column_type(stmt, 0);
    double value =
        type == SQLITE_FLOAT || type == SQLITE_INTEGER ? sqlite3_column_double(stmt, 0) : 0.0;
    // Only a foreign writer can leave a double beyond float range; converting it is undefined.
    if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) ||
        (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())) {
      _impl->WarnBadValue(key, "a float");
      return;
    }
    result = static_cast<float>(value);
  });
  return result;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  _impl->Read(key, kKindString, [&](sqlite3_stmt* stmt) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
      _impl->WarnBadValue(key, "text");
      return;
    }
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    int bytes = sqlite3_column_bytes(stmt, 0);
    result.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(bytes));
  });
  return result;
}

bool SettingsStore::HasKey(std::string_view key) const {
  if (!_impl->select) return false;
  sqlite3_stmt* stmt = _impl->select.get();
  StmtUse use(stmt);
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) _impl->LogFailure("read", key);
  return rc == SQLITE_ROW;
}

void SettingsStore::DeleteKey(std::string_view key) {
  if (!_impl->remove) return;
  BindText(_impl->remove.get(), 1, key);
  _impl->RunWrite(_impl->remove.get(), "delete", key);
}

void SettingsStore::DeleteAll() {
  if (!_impl->removeAll) return;
  _impl->RunWrite(_impl->removeAll.get(), "delete all keys", {});
}

void SettingsStore::SetWriteObserver(WriteObserver observer) {
  _impl->observer = std::move(observer);
}

int64_t SettingsStore::FailedWrites() const {
  return _impl->failedWrites;
}

int64_t SettingsStore::FileLosses() const {
  return _impl->fileLosses;
}

bool SettingsStore::FileGone() const {
  return _impl->fileGone;
}

void SettingsStore::WaitForCheckpoints() {
  if (_impl->checkpointer) _impl->checkpointer->WaitIdle();
}

void SettingsStore::Flush() {
  if (_impl->path.empty() || !_impl->db) return;
  // Only one checkpoint runs at a time: let the background one finish first.
  WaitForCheckpoints();
  sqlite3* db = _impl->db.get();
  int rc = SQLITE_OK;
  StmtPtr checkpoint = Prepare(db, "PRAGMA wal_checkpoint(FULL)", &rc);
  if (rc == SQLITE_OK) rc = sqlite3_step(checkpoint.get());
  if (rc != SQLITE_ROW) {
    _impl->LogFailure("flush", {});
    return;
  }
  if (sqlite3_column_int(checkpoint.get(), 0) != 0) {
    Log::Warning("Settings store " + _impl->name + " could not flush completely (file is busy)");
  }
  checkpoint.reset();
  // The checkpoint syncs only when it had frames to copy; an earlier automatic checkpoint may
  // have copied them already, so sync the main file ourselves to be sure it is on disk.
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file &&
      file->pMethods) {
    rc = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK) {
      Log::Error("Settings store " + _impl->name + " could not sync to disk (" +
                 sqlite3_errstr(rc) + ")");
    }
  }
}

namespace Prefs {

namespace {

std::unique_ptr<SettingsStore>& Installed() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

}  // namespace

SettingsStore& Store() {
  auto& store = Installed();
  if (!store) store = std::make_unique<SettingsStore>();
  return *store;
}

std::unique_ptr<SettingsStore> Exchange(std::unique_ptr<SettingsStore> store) {
  std::unique_ptr<SettingsStore> old = std::move(Installed());
  Installed() = store ? std::move(store) : std::make_unique<SettingsStore>();
  return old;
}

void Install(std::unique_ptr<SettingsStore> store) {
  Installed() = store ? std::move(store) : std::make_unique<SettingsStore>();
}

}  // namespace Prefs

}  // namespace engine
