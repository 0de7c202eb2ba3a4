// The local leaderboards: the order of the places, the ten kept, and a stored board that is not
// well formed, which reads as empty and is replaced by the next result.
#include "records/Leaderboard.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "support/HeadlessEngine.h"

using records::Board;
using records::BoardEntry;
using records::Leaderboard;

namespace {

class LeaderboardTest : public testsupport::EngineTest {};

BoardEntry Result(int score, int stage, int knife = 0) {
  return {score, stage, "2027-01-05", knife};
}

std::vector<int> Scores(const std::vector<BoardEntry>& board) {
  std::vector<int> out;
  for (const BoardEntry& e : board)
    out.push_back(e.score);
  return out;
}

TEST_F(LeaderboardTest, ResultsTakeTheirPlaceAndOnlyTheBestTenStay) {
  for (int score : {50, 120, 7, 300, 120, 90, 15, 64, 200, 33, 41, 8, 180})
    Leaderboard::Add(Board::Runs, Result(score, score / 10));
  EXPECT_EQ(Scores(Leaderboard::Load(Board::Runs)),
            (std::vector<int>{300, 200, 180, 120, 120, 90, 64, 50, 41, 33}));
  // Under the tenth place a result does not make the board and nothing is written.
  std::string before = engine::Prefs::GetString("Board_Runs");
  EXPECT_FALSE(Leaderboard::Add(Board::Runs, Result(33, 1)));
  EXPECT_EQ(engine::Prefs::GetString("Board_Runs"), before);
  // A tie goes behind the earlier run unless it got further; the daily board is apart.
  EXPECT_EQ(Leaderboard::Add(Board::Runs, Result(120, 20)), 3u);
  EXPECT_EQ(Leaderboard::Add(Board::Runs, Result(120, 12, 5)), 6u);
  EXPECT_EQ(Leaderboard::Load(Board::Runs)[6].knife, 5);
  EXPECT_TRUE(Leaderboard::Load(Board::Daily).empty());
  EXPECT_EQ(Leaderboard::Load(Board::Runs).size(), Leaderboard::kSize);
}

TEST_F(LeaderboardTest, AStoredBoardReadsBackAsWritten) {
  std::vector<BoardEntry> board;
  Leaderboard::Insert(board, {12, 3, "2026-12-31", 4});
  Leaderboard::Insert(board, {40, 9, "2027-01-01", 0});
  engine::Prefs::SetString("Board_Daily", Leaderboard::Format(board));
  EXPECT_EQ(engine::Prefs::GetString("Board_Daily"), "40 9 2027-01-01 0\n12 3 2026-12-31 4\n");
  EXPECT_EQ(Leaderboard::Load(Board::Daily), board);
}

// Each is refused as a whole: nothing of it shows, and the next result replaces it.
struct Damaged {
  const char* what;
  const char* text;
};
const Damaged kDamaged[] = {
    {"no newline at the end", "40 9 2027-01-01 0"},
    {"a field missing", "40 9 2027-01-01\n"},
    {"a field more", "40 9 2027-01-01 0 7\n"},
    {"two spaces", "40  9 2027-01-01 0\n"},
    {"a negative score", "-40 9 2027-01-01 0\n"},
    {"a score past the int range", "99999999999 9 2027-01-01 0\n"},
    {"a letter in a number", "4O 9 2027-01-01 0\n"},
    {"no date", "40 9 yesterday 0\n"},
    {"a day past the month", "40 9 2027-02-30 0\n"},
    {"out of order", "12 3 2026-12-31 4\n40 9 2027-01-01 0\n"},
    {"an empty line", "40 9 2027-01-01 0\n\n"},
    {"eleven places",
     "11 1 2027-01-01 0\n10 1 2027-01-01 0\n9 1 2027-01-01 0\n8 1 2027-01-01 0\n"
     "7 1 2027-01-01 0\n6 1 2027-01-01 0\n5 1 2027-01-01 0\n4 1 2027-01-01 0\n"
     "3 1 2027-01-01 0\n2 1 2027-01-01 0\n1 1 2027-01-01 0\n"},
    {"JSON", "[{\"score\": 40}]"},
};

class DamagedBoard : public LeaderboardTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedBoard, IsNotTrustedAndTheNextResultReplacesIt) {
  const std::string text = GetParam().text;
  engine::Prefs::SetString("Board_Runs", text);
  engine::LogCapture lines;
  EXPECT_FALSE(Leaderboard::Parse(text).has_value());
  EXPECT_TRUE(Leaderboard::Load(Board::Runs).empty());
  EXPECT_EQ(lines.Count(engine::LogLevel::Warning,
                        "The stored board \"Board_Runs\" is damaged; it reads as empty"),
            1);
  EXPECT_EQ(Leaderboard::Add(Board::Runs, Result(5, 1)), 0u);
  EXPECT_EQ(engine::Prefs::GetString("Board_Runs"), "5 1 2027-01-05 0\n");
}

INSTANTIATE_TEST_SUITE_P(Board, DamagedBoard, ::testing::ValuesIn(kDamaged), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.what))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

}  // namespace
