/*
 * Checks how resources are found and read under a root folder, using small files written to the
 * system's temporary directory. The fixture builds a root with a text and two pictures, and its
 * tests ask for them by path without extension. A second, table-driven suite writes one picture
 * per case and compares the size read from its root tag. Both point the shared Resources root at
 * their own folder before any lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    root = fs::path(::testing::TempDir()) / ("res-" + std::to_string(::getpid()));
    fs::create_directories(root / "Configs/Json");
    fs::create_directories(root / "Object");
    std::ofstream(root / "Configs/Json/rotaryTable.json") << "[1,2]";
    std::ofstream(root / "Object/apple.svg")
        << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120px\" "
           "height=\"96\"><circle/></svg>";
    // This picture has no width or height, so its size can come only from the viewBox.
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
  // Capturing starts after the successful load, so the one warning counted belongs to the missing
  // file.
  LogCapture log;
  EXPECT_FALSE(Resources::LoadText("Configs/Json/missing"));
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
  // The file really exists beside the root, so the first refusal below is about the path and not
  // about a missing file.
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

namespace {

struct SizeCase {
  const char* root;  // the root tag as written in the file
  int width;         // 0: no size can be read
  int height;
};

class PictureSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizeTest, TheRootTagGivesTheSizeOrNone) {
  const SizeCase& c = GetParam();
  fs::path root = fs::path(::testing::TempDir()) / ("size-" + std::to_string(::getpid()));
  fs::create_directories(root);
  std::ofstream(root / "pic.svg") << c.root << "<rect/></svg>";
  Resources::SetRoot(root.string());
  auto size = Resources::LoadPictureSize("pic");
  // Removed before the checks, because a failing ASSERT leaves the function at once and would skip
  // the cleanup.
  fs::remove_all(root);
  if (c.width == 0) {
    EXPECT_FALSE(size) << c.root;
  } else {
    ASSERT_TRUE(size) << c.root;
    EXPECT_EQ(size->width, c.width) << c.root;
    EXPECT_EQ(size->height, c.height) << c.root;
  }
}

// SizeCase keeps bare pointers into these strings, so they must live as long as the tests and be
// defined above the table that calls c_str().
const std::string kLongSpaces = "<svg width=" + std::string(200000, ' ') + "\"10\" height=\"20\">";
const std::string kManyDigits =
    "<svg width=\"" + std::string(50, '9') + "\" height=\"5\" viewBox=\"0 0 7 8\">";

// Lengths round to the nearest whole number: 540.5 gives 541 and 10.4 gives 10. From a viewBox the
// last two numbers count, so "-5,-5, 30,40" gives 30 by 40, and stroke-width must not pass for
// width. A quote left open gives no size, even though the width before it is readable.
INSTANTIATE_TEST_SUITE_P(
    Resources, PictureSizeTest,
    ::testing::Values(SizeCase{"<svg width=\"120px\" height=\"96\">", 120, 96},
                      SizeCase{"<svg width=' 540.5 ' height='10.4px'>", 541, 10},
                      SizeCase{"<svg stroke-width=\"3\" viewBox=\"0 0 64 32\">", 64, 32},
                      SizeCase{"<svg viewBox=\"-5,-5, 30,40\">", 30, 40},
                      // Unreadable lengths fall back to the viewBox, or give no size.
                      SizeCase{"<svg width=\".\" height=\".\">", 0, 0},
                      SizeCase{"<svg width=\"1e3\" height=\"-4\" viewBox=\"0 0 9 9\">", 9, 9},
                      SizeCase{kManyDigits.c_str(), 7, 8},
                      SizeCase{"<svg viewBox=\"0 0 8.9e22 4\">", 0, 0},
                      SizeCase{"<svg width=\"10\" height=\"20", 0, 0},
                      SizeCase{kLongSpaces.c_str(), 10, 20}));

}  // namespace
