#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

// Another instance of the game may hold the write lock for a moment; wait a little rather than
// fail, but never long enough to stall a frame noticeably.
constexpr int kBusyTimeoutMs = 200;

// The companions SQLite keeps next to the file. A stale -wal or -journal left beside a fresh file
// would be replayed into it, so they always travel with the damaged file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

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

StmtPtr Prepare(sqlite3* db, const char* sql, int* rc) {
  sqlite3_stmt* raw = nullptr;
  *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return StmtPtr(raw);
}

// Runs one statement and keeps the first column of its first row (if any) in `firstRow`.
int RunForText(sqlite3* db, const char* sql, std::string* firstRow) {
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

std::string ErrorText(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Why a file cannot serve as the store: damaged (move it aside) or unusable (give up).
struct Failure {
  bool damaged = false;
  std::string reason;
};

Failure FromCode(sqlite3* db, int rc) {
  return {IsDamage(rc), ErrorText(db, rc)};
}

std::optional<Failure> CheckTableShape(sqlite3* db) {
  std::string type;
  int rc = RunForText(db, "SELECT type FROM sqlite_master WHERE name = 'settings'", &type);
  if (rc != SQLITE_OK) return FromCode(db, rc);
  if (type.empty()) return std::nullopt;  // A new file; the table is created below.
  const Failure wrongShape{true, "the settings table has the wrong layout"};
  if (type != "table") return wrongShape;

  StmtPtr info = Prepare(db, "PRAGMA table_info(settings)", &rc);
  if (rc != SQLITE_OK) return FromCode(db, rc);
  static constexpr const char* kColumns[] = {"key", "kind", "value"};
  int column = 0;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(info.get(), 1);
    int pk = sqlite3_column_int(info.get(), 5);
    bool wantPk = column == 0;
    if (column >= 3 || !name ||
        std::string_view(reinterpret_cast<const char*>(name)) != kColumns[column] ||
        (pk != 0) != wantPk) {
      return wrongShape;
    }
    ++column;
  }
  if (rc != SQLITE_DONE) return FromCode(db, rc);
  if (column != 3) return wrongShape;
  return std::nullopt;
}

std::string AsideStamp() {
  CalendarDate d = WallClock::ToDate(WallClock::NowLocalSeconds());
  char text[96];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  return text;
}

bool ExistsAny(const std::string& path) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(fs::symlink_status(path + suffix, ec))) return true;
  }
  return false;
}

using Companions = std::array<bool, std::size(kCompanionSuffixes)>;

// Which companions are next to `path` now.
Companions FindCompanions(const std::string& path) {
  Companions found{};
  std::error_code ec;
  for (std::size_t i = 0; i < found.size(); ++i)
    found[i] = fs::exists(fs::symlink_status(path + kCompanionSuffixes[i], ec));
  return found;
}

// Renames the damaged file to `<path>.corrupt-<stamp>`, never over an earlier damaged file, and
// takes along the companions that were there before we opened it (`kept`); the empty ones our own
// look at it created are removed. Returns the new path, or nullopt with `error` set.
std::optional<std::string> MoveAside(const std::string& path, const Companions& kept,
                                     std::string* error) {
  const std::string base = path + ".corrupt-" + AsideStamp();
  std::string target = base;
  for (int n = 2; ExistsAny(target); ++n)
    target = base + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    *error = ec.message();
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const std::string companion = path + kCompanionSuffixes[i];
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    ec.clear();
    if (kept[i]) fs::rename(companion, target + kCompanionSuffixes[i], ec);
    if (!kept[i] || ec) fs::remove(companion, ec);
    if (ec) {
      *error = "cannot remove " + fs::path(companion).filename().string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

std::string FileName(const std::string& path) {
  return fs::path(path).filename().string();
}

// Waits for a lock in short naps, up to kBusyTimeoutMs in all. SQLite's own busy handler sleeps
// a whole millisecond at once, longer than the background thread's own write holds the lock.
struct BusyWait {
  std::chrono::steady_clock::time_point since;

  static int Handler(void* self, int attempt) {
    auto* wait = static_cast<BusyWait*>(self);
    auto now = std::chrono::steady_clock::now();
    if (attempt == 0) wait->since = now;
    if (now - wait->since >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    return 1;
  }
};

// Copies the WAL into the main file on a thread of its own, with a connection of its own, so that
// no write of the game's runs a checkpoint (SQLite's automatic one, in about one commit of a
// thousand, syncs the disk twice: milliseconds).
//
// Once the WAL holds kCheckpointFrames pages, the main connection's commit hook wakes the thread.
// It waits for a quiet moment (no write for kQuietTime: the game writes a few keys at a time,
// with whole frames between), because a disk sync slows the writes made while it runs. Then it
//   1. runs a PASSIVE checkpoint: it copies every committed page into the main file and syncs
//      it, waiting for nobody and holding nobody up;
//   2. if that copied everything and no write came meanwhile, starts the WAL over itself. The
//      first write after a complete checkpoint does that, and it syncs the WAL's new header to
//      disk: better here than in the game's next write.
// A stream of writes without a pause never gives it a quiet moment. Once such a stream has filled
// kMaxWalFrames pages, the write that gets there waits until the thread has copied the rest (a
// RESTART checkpoint, with no writer to wait for) and started the WAL over, so the WAL stays
// bounded.
//
// A committed page stays in the WAL until it is in the main file and synced, so a killed process
// loses nothing at any step.
class Checkpointer {
 public:
  static constexpr auto kQuietTime = std::chrono::milliseconds(1);

  // Opens the second connection; nullptr (and the reason in `error`) when it cannot.
  static std::unique_ptr<Checkpointer> Start(const std::string& path, std::string* error) {
    if (!sqlite3_threadsafe()) {
      *error = "this SQLite cannot be used from two threads";
      return nullptr;
    }
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbPtr db(raw);
    // A connection learns the journal mode on its first read; until then it has no WAL to copy.
    std::string mode;
    if (rc == SQLITE_OK) rc = RunForText(db.get(), "PRAGMA journal_mode", &mode);
    if (rc != SQLITE_OK) {
      *error = ErrorText(db.get(), rc);
      return nullptr;
    }
    if (mode != "wal") {
      *error = "journal mode '" + mode + "'";
      return nullptr;
    }
    // Closed before the main connection, so never the last one; closing must not checkpoint.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_wal_autocheckpoint(db.get(), 0);
    return std::unique_ptr<Checkpointer>(new Checkpointer(std::move(db)));
  }

  ~Checkpointer() {
    {
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
  }
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // From the main connection's commit hook, with no lock held: the WAL now holds `frames` pages.
  void Committed(int frames) {
    _lastCommit.store(Now(), std::memory_order_relaxed);
    _commits.fetch_add(1, std::memory_order_relaxed);
    if (frames < SettingsStore::kCheckpointFrames) return;
    bool full = frames >= SettingsStore::kMaxWalFrames;
    std::unique_lock lock(_mutex);
    if (full) _restart = true;
    if (!_requested || full) {
      _requested = true;
      _wake.notify_all();
    }
    if (full) _idle.wait(lock, [this] { return !_restart || _stopping; });
  }

  // Blocks until no checkpoint is asked for or running.
  void WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return (!_requested && !_running) || _stopping; });
  }

 private:
  using Clock = std::chrono::steady_clock;

  explicit Checkpointer(DbPtr db) : _db(std::move(db)), _thread([this] { Run(); }) {}

  static int64_t Now() { return Clock::now().time_since_epoch().count(); }

  void Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [this] { return _requested || _stopping; });
      // A quiet moment, unless a full WAL holds a writer up.
      while (!_stopping && !_restart) {
        Clock::duration since{Now() - _lastCommit.load(std::memory_order_relaxed)};
        if (since >= kQuietTime) break;
        _wake.wait_for(lock, kQuietTime - since);
      }
      if (_stopping) break;
      _requested = false;
      _running = true;
      bool restart = _restart;
      lock.unlock();
      if (restart) {
        CheckpointHoldingWrites();
      } else {
        CheckpointQuietly();
      }
      lock.lock();
      _running = false;
      if (restart) _restart = false;
      _idle.notify_all();
    }
    _running = false;
    _idle.notify_all();
  }

  // Steps 1 and 2 above. One that fails (busy because the main thread flushes, or an I/O error)
  // is left for the next request; the WAL only grows meanwhile.
  void CheckpointQuietly() {
    sqlite3* db = _db.get();
    sqlite3_busy_handler(db, nullptr, nullptr);  // never wait for the game's writes
    uint64_t commits = _commits.load(std::memory_order_relaxed);
    int frames = 0;
    int copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    if (rc == SQLITE_OK && copied == frames && _commits.load(std::memory_order_relaxed) == commits)
      StartOver();
  }

  // For a full WAL. The writer that filled it waits for this one, so no write is in the way;
  // SQLite's own readers (a second instance of the game) are waited for, up to kBusyTimeoutMs.
  void CheckpointHoldingWrites() {
    sqlite3* db = _db.get();
    sqlite3_busy_handler(db, BusyWait::Handler, &_busy);
    if (sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) ==
        SQLITE_OK)
      StartOver();
  }

  // Starts the WAL over from its beginning, with the sync of its new header, by writing once
  // right after a checkpoint that copied everything: rewriting the user version (which the store
  // does not use) changes nothing but is a write. Gives up at once if the game writes right now;
  // that write then starts the WAL over itself.
  void StartOver() {
    sqlite3* db = _db.get();
    std::string version;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    int rc = RunForText(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) {
      std::string set = "PRAGMA user_version = " + version;
      rc = sqlite3_exec(db, set.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  }

  DbPtr _db;  // used by the thread only
  BusyWait _busy;
  std::atomic<int64_t> _lastCommit{0};  // Clock ticks of the last commit
  std::atomic<uint64_t> _commits{0};
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  bool _requested = false;
  bool _restart = false;  // the requested checkpoint must empty the WAL; a writer waits for it
  bool _running = false;
  bool _stopping = false;
  std::thread _thread;  // last: it starts once everything above is ready
};

int OnCommit(void* checkpointer, sqlite3*, const char*, int frames) {
  static_cast<Checkpointer*>(checkpointer)->Committed(frames);
  return SQLITE_OK;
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

  ~Impl() { Close(); }

  // Opens `path` and checks it can serve as the store; on failure `db` is closed again.
  std::optional<Failure> TryOpen();
  std::optional<Failure> PrepareStatements();
  // Hands checkpoints to a background thread; SQLite's own stay on if it cannot start.
  void StartCheckpointer();
  void Close();

  void LogFailure(std::string_view action, std::string_view key) const;
  bool RunWrite(sqlite3_stmt* stmt, std::string_view action, std::string_view key);
  void Write(std::string_view key, const char* kind, auto bindValue);
  // Calls `onValue(stmt)` with the value in column 0 when `key` is stored as `kind`.
  void Read(std::string_view key, const char* kind, auto onValue) const;
};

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

bool SettingsStore::Impl::RunWrite(sqlite3_stmt* stmt, std::string_view action,
                                   std::string_view key) {
  StmtUse use(stmt);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return true;
  LogFailure(action, key);
  return false;
}

void SettingsStore::Impl::Write(std::string_view key, const char* kind, auto bindValue) {
  if (!upsert) {
    LogFailure("save", key);
    return;
  }
  sqlite3_stmt* stmt = upsert.get();
  // Bind failures only come from out-of-memory or oversized values; step then reports them.
  BindText(stmt, 1, key);
  sqlite3_bind_text(stmt, 2, kind, -1, SQLITE_STATIC);
  bindValue(stmt, 3);
  RunWrite(stmt, "save", key);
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

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
  if (path.empty()) {
    Log::Error("Settings store cannot be opened: no file name given");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->name = FileName(path);

  const Companions found = FindCompanions(path);
  std::optional<Failure> failure = impl->TryOpen();
  if (failure && failure->damaged) {
    const std::string damage = failure->reason;
    std::string error;
    std::optional<std::string> aside = MoveAside(path, found, &error);
    if (!aside) {
      Log::Error("Settings store " + path + " is damaged (" + damage +
                 ") and could not be moved aside (" + error + ")");
      return nullptr;
    }
    failure = impl->TryOpen();
    if (failure) {
      Log::Error("Settings store " + path + " was damaged (" + damage + "); moved it to " +
                 FileName(*aside) + " but cannot start a new one (" + failure->reason + ")");
      return nullptr;
    }
    Log::Error("Settings store " + impl->name + " was damaged (" + damage + "); moved it to " +
               FileName(*aside) + " and started from defaults");
  }
  if (failure) {
    Log::Error("Settings store " + path + " cannot be opened for writing (" + failure->reason +
               ")");
    return nullptr;
  }
  // Only with write-ahead logging: a rollback journal has no WAL to copy.
  std::string mode;
  if (RunForText(impl->db.get(), "PRAGMA journal_mode", &mode) == SQLITE_OK && mode == "wal")
    impl->StartCheckpointer();
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

const std::string& SettingsStore::Path() const {
  return _impl->path;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  _impl->Write(key, kKindInt,
               [value](sqlite3_stmt* stmt, int index) { sqlite3_bind_int(stmt, index, value); });
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    // SQLite stores NaN as NULL; keep the previous value rather than lose the key.
    Log::Warning("Settings store " + _impl->name + " did not save '" + std::string(key) +
                 "': not a number");
    return;
  }
  _impl->Write(key, kKindFloat, [value](sqlite3_stmt* stmt, int index) {
    sqlite3_bind_double(stmt, index, static_cast<double>(value));
  });
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  _impl->Write(key, kKindString,
               [value](sqlite3_stmt* stmt, int index) { BindText(stmt, index, value); });
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  int result = defaultValue;
  _impl->Read(key, kKindInt, [&result](sqlite3_stmt* stmt) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER) return;
    sqlite3_int64 value = sqlite3_column_int64(stmt, 0);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return;
    result = static_cast<int>(value);
  });
  return result;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  float result = defaultValue;
  _impl->Read(key, kKindFloat, [&result](sqlite3_stmt* stmt) {
    int type = sqlite3_column_type(stmt, 0);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return;
    double value = sqlite3_column_double(stmt, 0);
    // Only a foreign writer can leave a double beyond float range; converting it is undefined.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return;
    result = static_cast<float>(value);
  });
  return result;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  _impl->Read(key, kKindString, [&result](sqlite3_stmt* stmt) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return;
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

void Install(std::unique_ptr<SettingsStore> store) {
  Installed() = store ? std::move(store) : std::make_unique<SettingsStore>();
}

}  // namespace Prefs

}  // namespace engine
