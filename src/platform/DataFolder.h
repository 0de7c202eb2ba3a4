// Where the game keeps its save data: $XDG_DATA_HOME/timberstrike/, else
// ~/.local/share/timberstrike/, unless the command line names a folder.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kGameFolderName = "timberstrike";

// The default data folder (not created). Empty when neither XDG_DATA_HOME nor HOME is set.
std::string DefaultDataFolder();

// Creates the folder (and parents) and checks that a file can be written in it. Returns an error
// text for the player when that fails, with the system's reason ("No space left on device").
std::optional<std::string> PrepareDataFolder(const std::string& folder);

// One game per save folder: an advisory lock (flock) on kLockFileName in the folder, held while
// this object lives and released by the system when the process ends, however it ends.
class DataFolderLock {
 public:
  static constexpr const char* kLockFileName = "timberstrike.lock";
  // What a second game on the same folder is told.
  static constexpr const char* kHeldMessage =
      "another Timber Strike is running with this save folder";

  // What a game whose store file is another folder's (through a link) is told.
  static constexpr const char* kStoreHeldMessage =
      "another Timber Strike is running with this save file (it is shared through a link)";

  // Takes the lock without waiting. nullptr with `*error` set when another process (or another
  // lock in this one) holds it, or the lock file cannot be opened. With `storeFile`, the store
  // file's real path (links resolved) is locked too, through `<real path>.lock` beside it, so
  // two folders whose store is one file never run at once.
  static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string* error,
                                                 const std::string& storeFile = {});
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : _fd(fd) {}
  int _fd;
  int _storeFd = -1;
};

}  // namespace platform
