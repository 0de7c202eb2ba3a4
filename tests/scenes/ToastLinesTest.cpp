// Player notices cut into lines the one-line toast can show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/Wiring.h"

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

}  // namespace
