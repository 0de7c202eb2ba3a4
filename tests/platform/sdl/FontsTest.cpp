// Where the game's faces come from: fontconfig first, wherever the system keeps them, then the
// places Debian's font packages use, and one clear error when there is no face at all; a file that
// is there but is no font is passed over for the next.
#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "platform/sdl/Fonts.h"
#include "support/HeadlessEngine.h"

namespace fs = std::filesystem;
using platform::sdl::FindFontFile;
using platform::sdl::FontCandidates;
using platform::sdl::FontconfigFile;
using platform::sdl::Fonts;

namespace {

// Sets an environment variable for the test's length (nullptr: unset), then puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    fs::create_directories(root / "data");
    fs::create_directories(root / "home");
  }
  void TearDown() override { TTF_Quit(); }

  // A fontconfig configuration that knows only `fontDir` (none: no fonts at all), and XDG data
  // folders with nothing in them, so no face can come from the machine.
  void OnlyFontconfigDir(const std::string& fontDir) {
    std::ofstream(root / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig>"
        << (fontDir.empty() ? "" : "<dir>" + fontDir + "</dir>") << "<cachedir>"
        << (root / "cache").string() << "</cachedir></fontconfig>\n";
    env.emplace_back("FONTCONFIG_FILE", (root / "fonts.conf").c_str());
  }
  void Setup(const std::string& fontDir) {
    OnlyFontconfigDir(fontDir);
    env.emplace_back("XDG_DATA_DIRS", (root / "data").c_str());
    env.emplace_back("XDG_DATA_HOME", (root / "data").c_str());
    env.emplace_back("HOME", (root / "home").c_str());
    env.emplace_back("TS_FONT_BOLD", nullptr);
    env.emplace_back("TS_FONT_REGULAR", nullptr);
  }
  static std::string SystemFile(const std::string& family, bool bold) {
    std::string file = FontconfigFile(family, bold);
    EXPECT_FALSE(file.empty()) << "fontconfig has no " << family << (bold ? " bold" : "")
                               << " (scripts/setup.sh installs its font package)";
    return file;
  }

  testsupport::TempFolder folder;
  const fs::path root = folder.path();
  std::list<ScopedEnv> env;
};

TEST_F(FontsTest, FontconfigsFacesComeFirstAndOnlyOfTheFamilyAsked) {
  const std::string spartan = SystemFile("League Spartan", true);
  EXPECT_NE(spartan.find("LeagueSpartan"), std::string::npos) << spartan;
  EXPECT_NE(SystemFile("DejaVu Sans", false).find("DejaVuSans"), std::string::npos);
  // fontconfig would answer any family with its nearest face; that is no League Spartan.
  EXPECT_EQ(FontconfigFile("No Such Family Anywhere", true), "");
  EXPECT_EQ(FontCandidates(true).front(), spartan);
  EXPECT_EQ(FindFontFile(true), spartan);
}

TEST_F(FontsTest, AFaceOnlyFontconfigKnowsIsFound) {
  // A font folder of the player's own, with DejaVu Sans under another file name.
  const std::string plain = SystemFile("DejaVu Sans", false);
  fs::create_directories(root / "own");
  fs::copy_file(plain, root / "own" / "MySans.ttf");
  Setup((root / "own").string());
  EXPECT_EQ(FindFontFile(false), (root / "own" / "MySans.ttf").string());
  engine::LogCapture log;
  Fonts fonts;
  EXPECT_TRUE(fonts.available());
  EXPECT_EQ(fonts.regularFile(), (root / "own" / "MySans.ttf").string());
  EXPECT_NE(fonts.Face(false, 20), nullptr);
}

TEST_F(FontsTest, WithoutFontconfigsFacesTheDebianPlacesServe) {
  const std::string plain = SystemFile("DejaVu Sans", false);
  Setup("");
  fs::create_directories(root / "data/fonts/truetype/dejavu");
  fs::copy_file(plain, root / "data/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_EQ(FindFontFile(false), (root / "data/fonts/truetype/dejavu/DejaVuSans.ttf").string());
}

TEST_F(FontsTest, NoFaceAnywhereIsOneClearError) {
  Setup("");
  engine::LogCapture log;
  Fonts fonts;
  EXPECT_FALSE(fonts.available());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("No font found"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("fonts-dejavu-core"), std::string::npos);
  EXPECT_EQ(fonts.Face(true, 20), nullptr);
}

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
