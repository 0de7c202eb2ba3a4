/*
 * Turns an environment variable, the program's own location and two build-time paths into an
 * ordered list of candidate folders, and makes the first that holds the assets the resource root.
 * UseAssetFolder drives this: it gathers the places, has them searched, then either sets the root
 * or returns the failure as text. The search takes its places as an argument and changes no
 * process state, so it can be run on made-up places.
 */
#include "app/AssetFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/DataFolder.h"

#ifndef TS_ASSET_DIR
#define TS_ASSET_DIR ""
#endif
#ifndef TS_BUILD_DIR
#define TS_BUILD_DIR ""
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

// With the error_code overloads a missing or unreadable folder counts as "no" instead of throwing.
bool HoldsAssets(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder / "Configs", ec) && fs::is_directory(folder / "Sprites", ec);
}

// True when `file` lies somewhere under `folder` (both made absolute and free of links first).
bool IsInside(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  fs::path f = fs::weakly_canonical(file, ec);
  if (ec) return false;
  fs::path d = fs::weakly_canonical(folder, ec);
  if (ec || d.empty()) return false;
  // Compares whole path components, not characters: /src/build2/game is not inside /src/build,
  // because the mismatch comes at "build2", before the end of the folder's path.
  auto [end, _] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
  return end == d.end();
}

}  // namespace

AssetPlaces ThisProgramsAssetPlaces() {
  AssetPlaces places;
  if (const char* env = std::getenv("TS_ASSETS"); env && *env) places.fromEnvironment = env;
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) places.programFolder = program.parent_path().string();
  // A developer's build runs the source tree's assets; a copied or installed program does not
  // reach back into the tree it was built from.
  const std::string build = TS_BUILD_DIR;
  // When the link could not be read, the program's location is unknown and the source tree is
  // offered as well.
  if (ec || (!build.empty() && IsInside(program, build))) places.sourceTreeAssets = TS_ASSET_DIR;
  return places;
}

AssetSearch FindAssetFolder(const AssetPlaces& places) {
  std::vector<fs::path> candidates;
  if (!places.fromEnvironment.empty()) candidates.emplace_back(places.fromEnvironment);
  if (!places.programFolder.empty()) {
    fs::path here(places.programFolder);
    // The ".." is folded as text: a program in /usr/games looks under /usr/share/games.
    candidates.push_back(
        (here / ".." / "share" / "games" / platform::kGameFolderName).lexically_normal());
    candidates.push_back(here / "assets");
  }
  if (!places.sourceTreeAssets.empty()) candidates.emplace_back(places.sourceTreeAssets);
  AssetSearch search;
  for (const fs::path& place : candidates) {
    search.looked.push_back(place.string());
    if (HoldsAssets(place)) {
      search.folder = place.string();
      break;
    }
  }
  return search;
}

std::optional<std::string> UseAssetFolder() {
  AssetPlaces places = ThisProgramsAssetPlaces();
  AssetSearch search = FindAssetFolder(places);
  if (search.folder.empty()) {
    std::string text = "no assets folder found (looked in ";
    for (size_t i = 0; i < search.looked.size(); ++i)
      text += (i ? ", " : "") + search.looked[i];
    return text + "); reinstall the game or set TS_ASSETS to its assets folder";
  }
  // The environment's place is tried first, so a second entry in the list means it was rejected.
  if (!places.fromEnvironment.empty() && search.looked.size() > 1)
    engine::Log::Warning("TS_ASSETS names " + places.fromEnvironment +
                         ", which holds no assets; using " + search.folder);
  engine::Resources::SetRoot(search.folder);
  return std::nullopt;
}

}  // namespace app
