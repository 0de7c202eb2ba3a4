// Moving a damaged settings store file aside, with the companions SQLite keeps next to it, so a
// fresh store can start in its place and the damaged one is kept for a look. Used by
// SettingsStore::Open.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace engine::storefiles {

// The companions SQLite keeps next to the file. A stale -wal or -journal left beside a fresh file
// would be replayed into it, so they always travel with the damaged file.
inline constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

using Companions = std::array<bool, std::size(kCompanionSuffixes)>;

// Which companions are next to `path` now.
Companions FindCompanions(const std::string& path);

// Renames the damaged file to `<path>.corrupt-<stamp>`, never over an earlier damaged file, and
// takes along the companions that were there before we opened it (`kept`); the empty ones our own
// look at it created are removed. Returns the new path, or nullopt with `error` set.
std::optional<std::string> MoveAside(const std::string& path, const Companions& kept,
                                     std::string* error);

// Removes the companions of `path` that were not there before (`kept` false): what a look at a
// file that then could not be used left behind (on a full disk they would take the last space).
void RemoveNewCompanions(const std::string& path, const Companions& kept);

}  // namespace engine::storefiles
