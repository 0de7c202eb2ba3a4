// The settings store's checkpoint thread (see the comment on Checkpointer). Internal to the
// engine.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/SqliteHandles.h"

namespace engine::sqlite {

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

inline int OnCommit(void* checkpointer, sqlite3*, const char*, int frames) {
  static_cast<Checkpointer*>(checkpointer)->Committed(frames);
  return SQLITE_OK;
}
}  // namespace engine::sqlite
