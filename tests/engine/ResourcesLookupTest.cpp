// Lookups are made once per path under a root: what was found (or missing) stays so while the
// game runs, and a new root looks again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot = Resources::Root();
    root = fs::path(::testing::TempDir()) / ("res-lookup-" + std::to_string(::getpid()));
    fs::create_directories(root / "Object");
    WritePicture("Object/apple", 120, 96);
    Resources::SetRoot(root.string());
  }
  void TearDown() override {
    Resources::SetRoot(oldRoot);
    fs::remove_all(root);
  }
  void WritePicture(const std::string& path, int w, int h) {
    std::ofstream(root / (path + ".svg")) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
                                          << w << "\" height=\"" << h << "\"></svg>";
  }

  fs::path root;
  std::string oldRoot;
};

TEST_F(ResourcesLookupTest, AnswersStayWhileTheRootStaysAndANewRootLooksAgain) {
  const std::string appleFile = (root / "Object/apple.svg").string();
  ASSERT_EQ(Resources::Resolve("Object/apple", ".svg"), appleFile);
  ASSERT_TRUE(Resources::LoadPictureSize("Object/apple"));
  EXPECT_FALSE(Resources::LoadPictureSize("Object/pear"));

  // The files change behind the game's back; the answers do not (and no file is read for them).
  fs::remove(root / "Object/apple.svg");
  WritePicture("Object/pear", 10, 20);
  EXPECT_EQ(Resources::Resolve("Object/apple", ".svg"), appleFile);
  auto apple = Resources::LoadPictureSize("Object/apple");
  ASSERT_TRUE(apple);
  EXPECT_EQ(apple->width, 120);
  EXPECT_EQ(apple->height, 96);
  EXPECT_FALSE(Resources::LoadPictureSize("Object/pear"));

  // Setting the root, even to the same folder, starts over.
  Resources::SetRoot(root.string());
  EXPECT_FALSE(Resources::Resolve("Object/apple", ".svg"));
  EXPECT_FALSE(Resources::LoadPictureSize("Object/apple"));
  auto pear = Resources::LoadPictureSize("Object/pear");
  ASSERT_TRUE(pear);
  EXPECT_EQ(pear->width, 10);
  EXPECT_EQ(pear->height, 20);
}

TEST_F(ResourcesLookupTest, EachPreferredExtensionIsItsOwnLookup) {
  std::ofstream(root / "Object/apple.json") << "{}";
  EXPECT_EQ(Resources::Resolve("Object/apple"), (root / "Object/apple.json").string());
  EXPECT_EQ(Resources::Resolve("Object/apple", ".svg"), (root / "Object/apple.svg").string());
  EXPECT_EQ(Resources::Resolve("Object/apple"), (root / "Object/apple.json").string());
  auto size = Resources::LoadPictureSize("Object/apple");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 120);
}

}  // namespace
