/*
 * Clears a damaged store file out of the way of a fresh one. FindCompanions has to run before
 * SQLite opens the file, because its record is what later tells the store's own companions from
 * ones that the opening created. MoveAside and RemoveNewCompanions both work from that record.
 */
#include "engine/store/StoreFileAside.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/WallClock.h"

namespace engine::storefiles {

namespace {

namespace fs = std::filesystem;

std::string AsideStamp() {
  CalendarDate d = WallClock::ToDate(WallClock::NowLocalSeconds());
  char text[96];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  return text;
}

// symlink_status does not follow links, so a dangling link counts as taken too. Companion names
// are checked because MoveAside renames onto them as well.
bool ExistsAny(const std::string& path) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(fs::symlink_status(path + suffix, ec))) return true;
  }
  return false;
}

}  // namespace

Companions FindCompanions(const std::string& path) {
  Companions found{};
  std::error_code ec;
  for (std::size_t i = 0; i < found.size(); ++i)
    found[i] = fs::exists(fs::symlink_status(path + kCompanionSuffixes[i], ec));
  return found;
}

std::optional<std::string> MoveAside(const std::string& path, const Companions& kept,
                                     std::string* error) {
  const std::string base = path + ".corrupt-" + AsideStamp();
  std::string target = base;
  // The stamp is only good to the second: a second file within it gets "-2", the next "-3".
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
    // A kept companion that cannot be renamed is deleted instead. A remove that works clears ec,
    // so only a failed one ends the move here.
    if (!kept[i] || ec) fs::remove(companion, ec);
    if (ec) {
      *error = "cannot remove " + fs::path(companion).filename().string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

void RemoveNewCompanions(const std::string& path, const Companions& kept) {
  std::error_code ec;
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (!kept[i]) fs::remove(path + kCompanionSuffixes[i], ec);
}

}  // namespace engine::storefiles
