// A screenshot file is reported written only when every byte of it reached the disk.
#include "platform/sdl/SdlCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "support/HeadlessEngine.h"

namespace {

platform::sdl::Pixels Checkers() {
  platform::sdl::Pixels p;
  p.width = 16;
  p.height = 8;
  for (int i = 0; i < p.width * p.height; ++i)
    for (uint8_t c : {uint8_t(i % 2 ? 255 : 0), uint8_t(40), uint8_t(i % 7 * 30), uint8_t(255)})
      p.rgba.push_back(c);
  return p;
}

TEST(SdlCapture, APngIsWrittenWholeOrReportedAsFailed) {
  testsupport::TempFolder folder;
  const std::string good = (folder.path() / "shot.png").string();
  ASSERT_TRUE(platform::sdl::WritePng(Checkers(), good));
  std::ifstream in(good, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");

  // A full disk: the device takes the open but refuses every byte.
  engine::LogCapture log;
  EXPECT_FALSE(platform::sdl::WritePng(Checkers(), "/dev/full"));
  EXPECT_TRUE(log.Contains("Cannot write the screenshot /dev/full: No space left on device"))
      << (log.Lines().empty() ? "" : log.Lines().front().text);
}

}  // namespace
