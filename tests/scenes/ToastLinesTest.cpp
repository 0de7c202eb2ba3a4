// Player notices cut into lines that fit the toast, and shown whole in one message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ports/PlayerNotice.h"
#include "scenes/Wiring.h"
#include "shell/SceneNames.h"
#include "shell/Toast.h"
#include "support/GameTest.h"

namespace {

struct LinesCase {
  const char* text;
  std::vector<std::string> lines;
};

class ToastLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ToastLinesTest, BreaksAfterASpaceOrAFolder) {
  EXPECT_EQ(scenes::ToastLines(GetParam().text), GetParam().lines);
}

const LinesCase kCases[] = {
    {"Short enough", {"Short enough"}},
    {"The screenshot is saved as /home/player/.local/share/timberstrike/screenshot.png",
     {"The screenshot is saved as", "/home/player/.local/share/", "timberstrike/screenshot.png"}},
    {"abcdefghijklmnopqrstuvwxyzABCDEFGH", {"abcdefghijklmnopqrstuvwxyzABCD", "EFGH"}},
    {"", {}},
};
INSTANTIATE_TEST_SUITE_P(Texts, ToastLinesTest, ::testing::ValuesIn(kCases));

class PlayerNoticeTest : public testsupport::GameTest {};

// Where a screenshot went, however long the path: all of it on the banner at once.
TEST_F(PlayerNoticeTest, TheWholeNoticeShowsAtOnce) {
  LoadScene(scenes::kHomeScene);
  const std::string notice =
      "The screenshot is saved as /home/someone/Pictures/Timber Strike 2027-01-05 01-24-05.png";
  engine::PlayerNotice::Show(notice);
  eng.RunFrames(2);
  std::string joined;
  for (const std::string& line : scenes::ToastLines(notice))
    joined += (joined.empty() ? "" : "\n") + line;
  EXPECT_EQ(ToastText(), joined);
  EXPECT_EQ(Toast::instance->QueueLength(), 0u) << "nothing of it waits for later";
}

}  // namespace
