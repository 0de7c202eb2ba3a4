/*
 * Chooses the save folder from the environment and tests it by writing a small probe file, since a
 * folder can exist and still refuse writes. An empty choice is reported as an error, and success
 * returns nullopt.
 */
#include "platform/DataFolder.h"

#include <unistd.h>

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
  // The process id keeps two running copies from sharing a probe file.
  fs::path probe = fs::path(folder) / (".write-test-" + std::to_string(::getpid()));
  {
    std::ofstream out(probe);
    // Flushing pushes the buffered text out, so a write error shows up here.
    if (!out || !(out << "ok") || !out.flush()) {
      fs::remove(probe, ec);
      return "cannot write in the data folder " + folder;
    }
  }
  fs::remove(probe, ec);
  return std::nullopt;
}

}  // namespace platform
