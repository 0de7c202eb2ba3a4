// Finding the game's faces: a file that is there but is no font is passed over for the next.
#include "platform/sdl/Fonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

TEST(Fonts, AFontFileThatCannotBeOpenedGivesWayToTheNextCandidate) {
  ASSERT_EQ(TTF_Init(), 0);
  const std::string plain = platform::sdl::FindOpenableFontFile(false);
  if (plain.empty()) GTEST_SKIP() << "no plain face installed here, nothing to fall back to";
  const fs::path dir = fs::path(::testing::TempDir()) / ("fonts-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : {Case{"empty", ""}, Case{"not a font", std::string(4096, 'x')}}) {
    SCOPED_TRACE(c.name);
    const fs::path broken = dir / (std::string(c.name) + ".ttf");
    std::ofstream(broken, std::ios::binary) << c.bytes;
    ::setenv("TS_FONT_REGULAR", broken.c_str(), 1);
    engine::LogCapture log;
    platform::sdl::Fonts fonts(true);
    EXPECT_EQ(fonts.regularFile(), plain) << "the next candidate, not the broken file";
    EXPECT_TRUE(fonts.Face(false, 20));
    EXPECT_TRUE(log.Contains("Cannot open the font " + broken.string()));
    ::unsetenv("TS_FONT_REGULAR");
  }
  fs::remove_all(dir);
  TTF_Quit();
}

}  // namespace
