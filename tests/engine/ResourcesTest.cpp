#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(::testing::TempDir()) / ("res-" + std::to_string(::getpid()));
    fs::create_directories(root / "Configs/Json");
    fs::create_directories(root / "Object");
    std::ofstream(root / "Configs/Json/rotaryTable.json") << "[1,2]";
    std::ofstream(root / "Object/apple.svg")
        << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120px\" "
           "height=\"96\"><circle/></svg>";
    std::ofstream(root / "Object/box.svg") << "<svg viewBox=\"0 0 64 32\"></svg>";
    Resources::SetRoot(root.string());
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(ResourcesTest, TextByPathWithoutExtension) {
  auto text = Resources::LoadText("Configs/Json/rotaryTable");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "[1,2]");
  LogCapture log;
  EXPECT_FALSE(Resources::LoadText("Configs/Json/missing"));
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
  std::ofstream(root.parent_path() / "outside.txt") << "secret";
  EXPECT_FALSE(Resources::Resolve("../outside"));
  EXPECT_FALSE(Resources::Resolve("/etc/passwd"));
  fs::remove(root.parent_path() / "outside.txt");
}

TEST_F(ResourcesTest, PictureSizeFromAttributesOrViewBox) {
  auto apple = Resources::LoadPictureSize("Object/apple");
  ASSERT_TRUE(apple);
  EXPECT_EQ(apple->width, 120);
  EXPECT_EQ(apple->height, 96);
  auto box = Resources::LoadPictureSize("Object/box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->width, 64);
  EXPECT_EQ(box->height, 32);
  EXPECT_FALSE(Resources::LoadPictureSize("Object/none"));
}

}  // namespace
