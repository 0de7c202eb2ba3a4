#include "platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
  {
    std::ofstream out(probe);
    if (!out || !(out << "ok") || !out.flush()) {
      fs::remove(probe, ec);
      return "cannot write in the data folder " + folder;
    }
  }
  fs::remove(probe, ec);
  return std::nullopt;
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder,
                                                        std::string* error) {
  const std::string path = (fs::path(folder) / kLockFileName).string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int reason = errno;
    ::close(fd);
    *error = reason == EWOULDBLOCK ? std::string(kHeldMessage)
                                   : "cannot lock " + path + ": " + std::strerror(reason);
    return nullptr;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  ::close(_fd);  // closing the last descriptor releases the lock
}

}  // namespace platform
