// The windowed platform's link opener: a link that nothing can open is reported, not lost.
#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

struct OpenerCase {
  const char* program;
  const char* url;
  std::chrono::milliseconds wait;
  // Part of the failure text; nullptr when the link counts as opened.
  const char* failure;
};

TEST(SdlPlatformTest, TheLinkOpenerReportsAMissingOrFailingProgram) {
  const OpenerCase cases[] = {
      {"true", "https://example.com/", 10s, nullptr},
      {"timberstrike-no-such-opener", "https://example.com/", 10s, "cannot run"},
      {"false", "https://example.com/", 10s, "failed (exit status 1)"},
      // Still running when the wait ends: a browser taking its time counts as opened.
      {"sleep", "1", 50ms, nullptr},
  };
  for (const OpenerCase& c : cases) {
    SCOPED_TRACE(c.program);
    std::optional<std::string> error = platform::sdl::OpenWithProgram(c.program, c.url, c.wait);
    if (!c.failure) {
      EXPECT_FALSE(error) << *error;
      continue;
    }
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(c.failure), std::string::npos) << *error;
    EXPECT_NE(error->find(c.program), std::string::npos) << "names the program: " << *error;
  }
}

// Where a share's copy goes: xdg-user-dir's answer, unless it names no folder of its own (it
// prints the home folder when none is set), then ~/Pictures.
TEST(PicturesFolder, IsXdgsAnswerElseThePicturesFolderInTheHome) {
  struct Case {
    const char* answer;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/home/ana/Bilder\n", "/home/ana", "/home/ana/Bilder"},
      {"/home/ana\n", "/home/ana", "/home/ana/Pictures"},
      {"/home/ana/\n", "/home/ana", "/home/ana/Pictures"},
      {"", "/home/ana", "/home/ana/Pictures"},
      {"not a path", "/home/ana/", "/home/ana/Pictures"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(platform::sdl::PicturesFolderFrom(c.answer, c.home), c.folder);
  }
}

}  // namespace
