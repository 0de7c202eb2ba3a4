// Where the game finds its assets: $TS_ASSETS, then beside the program (an installed
// share/games/timberstrike/, then assets/), then the source tree; a place counts only when it
// holds the game's content folders, and a search that finds none names every place it tried.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "support/HeadlessEngine.h"

namespace fs = std::filesystem;

namespace {

void MakeAssets(const fs::path& folder) {
  fs::create_directories(folder / "Configs" / "Json");
  fs::create_directories(folder / "Sprites");
}

struct Layout {
  const char* name;
  std::vector<const char*> assetFolders;  // relative to the temporary root
  const char* environment;                // relative to the root; empty: unset
  const char* program;                    // the program's folder; empty: unknown
  bool sourceTree;                        // whether the source tree ("src/assets") is a place
  const char* found;                      // empty: none
  size_t looked;
};

const Layout kLayouts[] = {
    {"environment first",
     {"mod", "usr/share/games/timberstrike", "src/assets"},
     "mod",
     "usr/games",
     true,
     "mod",
     1},
    {"installed in games/",
     {"usr/share/games/timberstrike", "src/assets"},
     "",
     "usr/games",
     true,
     "usr/share/games/timberstrike",
     1},
    {"installed in bin/",
     {"opt/share/games/timberstrike"},
     "",
     "opt/bin",
     false,
     "opt/share/games/timberstrike",
     1},
    {"environment without assets",
     {"usr/share/games/timberstrike"},
     "empty",
     "usr/games",
     false,
     "usr/share/games/timberstrike",
     2},
    {"installed before beside",
     {"p/share/games/timberstrike", "p/bin/assets"},
     "",
     "p/bin",
     false,
     "p/share/games/timberstrike",
     1},
    {"beside the program", {"game/assets"}, "", "game", true, "game/assets", 2},
    {"source tree last", {"src/assets"}, "", "build/src", true, "src/assets", 3},
    {"source tree only when allowed", {"src/assets"}, "", "build/src", false, "", 2},
    {"program unknown", {"src/assets"}, "", "", true, "src/assets", 1},
    {"nothing anywhere", {}, "empty", "usr/games", true, "", 4},
};

TEST(AssetFolderTest, TriesThePlacesInOrder) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    testsupport::TempFolder tmp;
    const fs::path root = tmp.path();
    for (const char* f : l.assetFolders)
      MakeAssets(root / f);
    fs::create_directories(root / "empty");
    app::AssetPlaces places;
    if (*l.environment) places.fromEnvironment = (root / l.environment).string();
    if (*l.program) places.programFolder = (root / l.program).string();
    if (l.sourceTree) places.sourceTreeAssets = (root / "src/assets").string();

    app::AssetSearch search = app::FindAssetFolder(places);
    EXPECT_EQ(search.folder, *l.found ? (root / l.found).string() : std::string());
    EXPECT_EQ(search.looked.size(), l.looked);
    if (!search.folder.empty()) {
      ASSERT_FALSE(search.looked.empty());
      EXPECT_EQ(search.looked.back(), search.folder);
    }
  }
}

TEST(AssetFolderTest, AFailedSearchNamesEveryPlaceInOrder) {
  testsupport::TempFolder tmp;
  const fs::path root = tmp.path();
  app::AssetPlaces places{(root / "mod").string(), (root / "usr/games").string(),
                          (root / "src/assets").string()};
  app::AssetSearch search = app::FindAssetFolder(places);
  EXPECT_TRUE(search.folder.empty());
  const std::vector<std::string> expected{
      (root / "mod").string(), (root / "usr/share/games/timberstrike").string(),
      (root / "usr/games/assets").string(), (root / "src/assets").string()};
  EXPECT_EQ(search.looked, expected);
}

TEST(AssetFolderTest, AFolderWithoutTheContentFoldersDoesNotCount) {
  testsupport::TempFolder tmp;
  const fs::path root = tmp.path();
  fs::create_directories(root / "half/Configs");  // no Sprites/
  fs::create_directories(root / "files");
  std::ofstream(root / "files/Configs").put('x');  // files, not folders
  std::ofstream(root / "files/Sprites").put('x');
  for (const char* place : {"half", "files"}) {
    SCOPED_TRACE(place);
    app::AssetSearch search = app::FindAssetFolder({(root / place).string(), "", ""});
    EXPECT_TRUE(search.folder.empty());
  }
}

// This test program runs from the build tree: the source tree's assets are one of its places,
// after the folders beside it.
TEST(AssetFolderTest, AProgramInItsBuildTreeReachesTheSourceTree) {
  app::AssetPlaces places = app::ThisProgramsAssetPlaces();
  EXPECT_FALSE(places.programFolder.empty());
  EXPECT_FALSE(places.sourceTreeAssets.empty());
  EXPECT_FALSE(app::FindAssetFolder({"", "", places.sourceTreeAssets}).folder.empty());
}

}  // namespace
