// Where the game finds its assets folder (the pictures and the JSON content). The places, in the
// order they are tried:
//   1. $TS_ASSETS (tests, modding);
//   2. beside the program: ../share/games/timberstrike/ (an installed games/ or bin/ folder),
//      then assets/ in the program's own folder;
//   3. the source tree's assets/, only for a program run from its own build tree.
// A place counts when it holds the Configs/ and Sprites/ folders.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct AssetPlaces {
  std::string fromEnvironment;   // $TS_ASSETS; empty when unset
  std::string programFolder;     // the folder of the running program; empty when unknown
  std::string sourceTreeAssets;  // empty when the program is not run from its build tree
};

struct AssetSearch {
  std::string folder;               // the first place that holds the assets; empty when none
  std::vector<std::string> looked;  // every place tried, in order, up to the one found
};

// The places of this process: the environment, /proc/self/exe and the build the program came from.
AssetPlaces ThisProgramsAssetPlaces();

// Tries the places in order. Reads the file system only.
AssetSearch FindAssetFolder(const AssetPlaces& places);

// Finds the assets of this process and makes them the resource root. Returns the text for the
// player naming every place looked in when none holds the assets.
std::optional<std::string> UseAssetFolder();

}  // namespace app
