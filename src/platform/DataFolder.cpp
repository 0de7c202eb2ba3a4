#include "platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

std::string DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (xdg && *xdg == '/') return (fs::path(xdg) / kGameFolderName).string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local/share" / kGameFolderName).string();
  return {};
}

std::optional<std::string> PrepareDataFolder(const std::string& folder) {
  if (folder.empty()) return "no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    return "cannot create the data folder " + folder + ": " +
           (ec ? ec.message() : std::string("not a folder"));
  }
  fs::path probe = fs::path(folder) / (".write-test-" + std::to_string(::getpid()));
  // Written and synced by hand so the reason (a full disk, a read-only folder) can be told.
  std::string reason;
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = std::strerror(errno);
  } else {
    const char text[] = "ok";
    size_t done = 0;
    while (done < 2 && reason.empty()) {
      ssize_t n = ::write(fd, text + done, 2 - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        reason = n < 0 ? std::strerror(errno) : "nothing written";
      else
        done += static_cast<size_t>(n);
    }
    if (reason.empty() && ::fsync(fd) != 0) reason = std::strerror(errno);
    if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
  }
  fs::remove(probe, ec);
  if (!reason.empty()) return "cannot write in the data folder " + folder + ": " + reason;
  return std::nullopt;
}

namespace {

// Opens and locks `path` without waiting: the descriptor, or -1 with `*error` set (`held` when
// another lock has it).
int LockFile(const std::string& path, const char* held, std::string* error) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return -1;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int reason = errno;
    ::close(fd);
    *error = reason == EWOULDBLOCK ? std::string(held)
                                   : "cannot lock " + path + ": " + std::strerror(reason);
    return -1;
  }
  return fd;
}

// The file `path` names after following its links, even one whose target does not exist yet (the
// store of a first launch); the parent folders' links are resolved too.
fs::path RealPath(fs::path path) {
  std::error_code ec;
  for (int hop = 0; hop < 40 && fs::is_symlink(path, ec); ++hop) {
    fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  fs::path real = fs::weakly_canonical(path, ec);
  return ec ? path : real;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder,
                                                        std::string* error,
                                                        const std::string& storeFile) {
  const int fd = LockFile((fs::path(folder) / kLockFileName).string(), kHeldMessage, error);
  if (fd < 0) return nullptr;
  std::unique_ptr<DataFolderLock> lock(new DataFolderLock(fd));
  if (!storeFile.empty()) {
    // A lock file of its own beside the store: a descriptor on the store itself, closed while
    // SQLite has it open, would drop SQLite's own locks.
    const std::string path = RealPath(storeFile).string() + ".lock";
    lock->_storeFd = LockFile(path, kStoreHeldMessage, error);
    if (lock->_storeFd < 0) return nullptr;
  }
  return lock;
}

DataFolderLock::~DataFolderLock() {
  // Closing the last descriptor releases a lock.
  if (_storeFd >= 0) ::close(_storeFd);
  ::close(_fd);
}

}  // namespace platform
