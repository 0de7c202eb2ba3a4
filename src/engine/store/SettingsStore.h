// The persistent key-value settings store: integers, floats and strings under string keys.
//
// Backed by one SQLite file (WAL mode) with the table
//   settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)
// where kind is 'int', 'float' or 'string'. Every write is a committed transaction before the
// call returns, so an acknowledged write survives a killed process. A file that is not a
// database, that fails its integrity check, or whose settings table has another shape (other
// columns, or declared types whose affinity would convert what is stored: key and kind must be
// text, value must have none) is moved aside (kept, with the time in its name), one error line is
// logged and the store starts empty; it is never written through. Nothing here throws.
//
// Reads always name a default. A key stored as another kind reads as the default. A value that
// does not fit its own kind (another program's text under an int, a double beyond float range)
// also reads as the default, with one warning line per key.
// Main thread only. A file store copies its WAL into the main file on a thread of its own (see
// kCheckpointFrames), so a write does not wait for that.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
 public:
  // An empty in-memory store (tests, or the fallback when no file can be used).
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens (or creates) the store file at `path`. Returns nullptr with an error line when the file
  // cannot be created or written at all; a damaged file is moved aside instead (see above).
  static std::unique_ptr<SettingsStore> Open(const std::string& path);

  // The file this store writes, or empty for an in-memory store.
  const std::string& Path() const;

  // Each write replaces the key's value and kind and is committed before the call returns. A
  // write that fails (disk full, file locked by another process for more than a moment) leaves
  // the previous value and logs an error line, at most one a minute per key (the next one says
  // how many failed meanwhile). Floats read back bit for bit; NaN is not stored (a
  // warning is logged and the previous value kept). Strings are any bytes, including NUL.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Told about every write (not deletes): before it with committed = false, and again with
  // committed = true once it is committed. Values as text: ints in decimal, floats as %.9g,
  // strings as given. For the kill test's journal (see app/App.h); empty for none.
  using WriteObserver =
      std::function<void(std::string_view key, std::string_view value, bool committed)>;
  void SetWriteObserver(WriteObserver observer);

  // Writes (and deletes) that failed since the store was opened. The shell polls it to tell the
  // player once per scene that progress is not being saved.
  int64_t FailedWrites() const;

  // A file store checks after each write that its file is still at its path. When it is gone (the
  // save folder was deleted while the game runs) one error line says so, FileLosses counts it
  // (the shell tells the player) and every value stays in the open connection; at the first write
  // after the folder is back, or when the store closes (the folder is then made again), they are
  // all written into a new file at the path, with a line, and the store goes on with it.
  int64_t FileLosses() const;
  // Whether the file is gone now.
  bool FileGone() const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes are already durable against a killed process; Flush also checkpoints the WAL into
  // the main file and syncs it to disk. It may wait for a background checkpoint to finish.
  void Flush();

  // Once the WAL holds this many pages (about one per write), a background thread copies them
  // into the main file at the next moment without writes (a millisecond) and starts the WAL
  // over. A stream of writes that never pauses gives it no such moment: the write that fills
  // kMaxWalFrames pages then waits while the thread catches up (milliseconds), so the WAL never
  // holds more than kMaxWalFrames pages.
  static constexpr int kCheckpointFrames = 1000;
  static constexpr int kMaxWalFrames = 4 * kCheckpointFrames;
  // Blocks until the background thread has done every checkpoint asked of it so far (tests,
  // benchmarks; at most a millisecond more than that checkpoint takes, as no write comes
  // meanwhile). Returns at once for an in-memory store.
  void WaitForCheckpoints();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  explicit SettingsStore(std::unique_ptr<Impl> impl);
};

// The store the game uses. Until a file store is installed, an in-memory store answers.
namespace Prefs {

SettingsStore& Store();
// Installs the store the game writes (the engine owns it until replaced). nullptr restores a fresh
// in-memory store.
void Install(std::unique_ptr<SettingsStore> store);
// Installs `store` (nullptr: a fresh in-memory store) and hands back the one it replaces, which
// stays open: a replay plays in a store of its own and the player's comes back after it.
std::unique_ptr<SettingsStore> Exchange(std::unique_ptr<SettingsStore> store);

inline void SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
}
inline void SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}
inline void SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
inline int GetInt(std::string_view key, int def = 0) {
  return Store().GetInt(key, def);
}
inline float GetFloat(std::string_view key, float def = 0.0f) {
  return Store().GetFloat(key, def);
}
inline std::string GetString(std::string_view key, std::string_view def = {}) {
  return Store().GetString(key, def);
}
inline bool HasKey(std::string_view key) {
  return Store().HasKey(key);
}
inline void DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}
inline void DeleteAll() {
  Store().DeleteAll();
}
inline void Flush() {
  Store().Flush();
}

}  // namespace Prefs

}  // namespace engine
