// The lucky wheel's table: rows read from JSON text, the weighted draw, and the tables that break
// the constraints the wheel relies on.
#include "economy/RotaryTableDataHandler.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// The id of the row RewardAt(r) gives, or -1 for none.
int DrawnId(const RotaryTableDataHandler& table, int r) {
  // A draw r counts from 1 up to the sum of the weights; beyond that there is no row.
  std::optional<RotaryTableData> row = table.RewardAt(r);
  return row ? row->id : -1;
}

// The weights 1, 0 and 3 add up to 1, 1 and 4. So r = 1 gives id 4, r = 2 to 4 give id 6, and r =
// 5 lies past the total. Id 5 adds nothing to the sum, so no r can reach it.
TEST(RotaryTableDataHandler, DrawsEachRowForItsShareOfTheCumulativeWeights) {
  LogCapture log;
  RotaryTableDataHandler table(std::string(R"([
    {"id": 4, "weight": 1, "reward": 10},
    {"id": 5, "weight": 0, "reward": 20},
    {"id": 6, "weight": 3, "reward": 30}])"));
  EXPECT_FALSE(table.broken());
  EXPECT_EQ(DrawnId(table, 1), 4);
  for (int r : {2, 3, 4})
    EXPECT_EQ(DrawnId(table, r), 6) << r;
  EXPECT_EQ(DrawnId(table, 5), -1);

  Random::Seed(3);
  std::set<int> drawn;
  // With a share of 1 in 4, id 4 is practically certain to turn up within 200 draws, and the seed
  // keeps the sequence the same each time.
  for (int i = 0; i < 200; ++i)
    drawn.insert(table.GetReward()->id);
  EXPECT_EQ(drawn, (std::set<int>{4, 6})) << "a row of weight 0 is never drawn";
  EXPECT_TRUE(log.Lines().empty());
}

// Each r from 1 to 5 falls on the only row, so the result does not depend on the random sequence.
TEST(RotaryTableDataHandler, ATableOfOneRowAlwaysDrawsIt) {
  RotaryTableDataHandler table(std::string(R"([{"id": 3, "weight": 5, "reward": 70}])"));
  Random::Seed(11);
  for (int i = 0; i < 50; ++i) {
    std::optional<RotaryTableData> row = table.GetReward();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rewardCount, 70);
  }
}

// One way of writing the reward and the amount read from it.
struct RewardCase {
  const char* member;  // the "reward" member as written in the row, or empty for none
  int pays;
};

// A whole number counts the same whether written bare or in quotes, and may be negative. A
// fraction, a word, a missing member or a number too large for a 32-bit int, such as 99999999999,
// reads as 0. The other members of the row keep their values, so one bad member does not spoil its
// neighbours.
TEST(RotaryTableDataHandler, ReadsEachMemberThroughItsText) {
  const RewardCase cases[] = {
      {R"("reward": 1200)", 1200}, {R"("reward": "1200")", 1200},   {"", 0},
      {R"("reward": 12.5)", 0},    {R"("reward": "12.5")", 0},      {R"("reward": "lots")", 0},
      {R"("reward": -40)", -40},   {R"("reward": 99999999999)", 0},
  };
  for (const RewardCase& c : cases) {
    // The id and weight are quoted and the objectId is not, so both spellings are tried on those
    // members too.
    std::string row = std::string(R"({"id": "2", "weight": "4", "objectId": 9)") +
                      (*c.member ? ", " : "") + c.member + "}";
    RotaryTableDataHandler table("[" + row + "]");
    ASSERT_EQ(table.GetRotaryTableDatas().size(), 1u) << row;
    const RotaryTableData& read = table.GetRotaryTableDatas().front();
    EXPECT_EQ(read.rewardCount, c.pays) << row;
    EXPECT_EQ(read.id, 2) << row;
    EXPECT_EQ(read.weight, 4) << row;
    EXPECT_EQ(read.objectId, 9) << row;
  }
}

struct BrokenCase {
  const char* name;
  // No value stands for a table with no text at all, as opposed to text that does not parse.
  std::optional<std::string> text;
};

// Two weights of 2000000000 add up to 4000000000, which does not fit a 32-bit int, so the sum must
// be checked without wrapping. 999999999 + 2 is 1000000001, the first total that is refused.
TEST(RotaryTableDataHandler, ATableThatCannotBeDrawnFromGivesNothingAndSaysSoOnce) {
  const BrokenCase cases[] = {
      {"missing", std::nullopt},
      {"not JSON", std::string("[{")},
      {"an object at the root", std::string(R"({"id": 0, "weight": 3})")},
      {"no rows", std::string("[]")},
      {"weights of 0", std::string(R"([{"id": 0, "weight": 0}, {"id": 1, "weight": 0}])")},
      {"negative weights", std::string(R"([{"id": 0, "weight": -3}])")},
      {"weights past the bound",
       std::string(R"([{"id": 0, "weight": 2000000000}, {"id": 1, "weight": 2000000000}])")},
      {"a sum one past the bound",
       std::string(R"([{"id": 0, "weight": 999999999}, {"id": 1, "weight": 2}])")},
  };
  for (const BrokenCase& c : cases) {
    LogCapture log;
    RotaryTableDataHandler table(c.text);
    EXPECT_TRUE(table.broken()) << c.name;
    EXPECT_FALSE(table.GetReward()) << c.name;
    EXPECT_FALSE(table.GetReward()) << c.name;
    // One r that a usable table would accept and one past the largest total: a broken table
    // answers neither.
    for (int r : {1, RotaryTableDataHandler::kMaxTotalWeight + 1})
      EXPECT_FALSE(table.RewardAt(r)) << c.name << ": " << r;
    // Counted after both draws and both lookups, so asking a broken table again must not log
    // again.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << c.name;
  }
}

// 999999999 + 1 is exactly the bound and is still accepted. The highest r then falls on the last
// row, id 1, although its weight is only 1.
TEST(RotaryTableDataHandler, WeightsUpToTheBoundAreDrawnFromAndTheOverflowIsNamed) {
  {
    LogCapture log;
    RotaryTableDataHandler table(
        std::string(R"([{"id": 0, "weight": 999999999}, {"id": 1, "weight": 1}])"));
    ASSERT_FALSE(table.broken());
    EXPECT_EQ(DrawnId(table, RotaryTableDataHandler::kMaxTotalWeight), 1);
    Random::Seed(5);
    EXPECT_TRUE(table.GetReward());
    EXPECT_TRUE(log.Lines().empty());
  }
  // The first capture ended with its block, so this one sees only the lines of the overflowing
  // table.
  LogCapture log;
  RotaryTableDataHandler table(
      std::string(R"([{"id": 0, "weight": 2000000000}, {"id": 1, "weight": 2000000000}])"));
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "Configs/Json/rotaryTable: its weights add up to more "
                      "than 1000000000; the wheel is off"),
            1);
}

TEST(RotaryTableDataHandler, TheTableIsReadTheCheckedWay) {
  {
    // A number past the range of a double costs its member, not the table.
    LogCapture log;
    // 1e999 is valid JSON but too large for a double. The reward falls back to 0 while the weight
    // of 2 in the same row survives.
    RotaryTableDataHandler table(
        std::string(R"([{"id": 0, "weight": 2, "reward": 1e999}, {"id": 1, "weight": 1}])"));
    ASSERT_FALSE(table.broken());
    ASSERT_EQ(table.GetRotaryTableDatas().size(), 2u);
    EXPECT_EQ(table.GetRotaryTableDatas()[0].rewardCount, 0);
    EXPECT_EQ(table.GetRotaryTableDatas()[0].weight, 2);
    EXPECT_TRUE(log.Lines().empty());
  }
  {
    LogCapture log;
    // Far deeper than the limit of 64, so the reader has to stop by counting levels; recursing
    // through 100000 of them could exhaust the stack.
    RotaryTableDataHandler table("[" + std::string(100000, '[') + std::string(100000, ']') + "]");
    // broken() carries the reason as text, and tests as false for a usable table.
    EXPECT_EQ(table.broken(), "it is nested deeper than 64 levels");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
  }
  LogCapture log;
  std::string rows = "[";
  // The <= is deliberate: it writes kMaxRows + 1 rows, one more than are kept. Too many rows cost
  // only the surplus, so the table remains usable.
  for (size_t i = 0; i <= RotaryTableDataHandler::kMaxRows; ++i)
    rows += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i) + R"(, "weight": 1})";
  RotaryTableDataHandler table(rows + "]");
  EXPECT_FALSE(table.broken());
  EXPECT_EQ(table.GetRotaryTableDatas().size(), RotaryTableDataHandler::kMaxRows);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Configs/Json/rotaryTable: 65 rows, more than 64; the rest are left out"),
            1);
}

// With -4 counted as 0 the running sums are 2, 2 and 4. r = 3 and 4 fall on the third row, but its
// id 0 is looked up from the top and finds the first row, so the reward is 5 and not 7. The row
// numbers in the messages start at 1.
TEST(RotaryTableDataHandler, RepeatedIdsAndNegativeWeightsAreReportedByRow) {
  LogCapture log;
  RotaryTableDataHandler table(std::string(R"([
    {"id": 0, "weight": 2, "reward": 5},
    {"id": 1, "weight": -4, "reward": 6},
    {"id": 0, "weight": 2, "reward": 7}])"));
  ASSERT_FALSE(table.broken());
  ASSERT_EQ(log.CountLevel(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("row 2: weight -4 is negative"));
  EXPECT_TRUE(log.Contains("row 3: id 0 repeats row 1"));
  // The negative weight counts as 0: r = 1..4 all reach the first row's id.
  for (int r = 1; r <= 4; ++r)
    EXPECT_EQ(table.RewardAt(r)->rewardCount, 5) << r;
  // The total is 4, so the negative weight neither lowers it nor raises it.
  EXPECT_FALSE(table.RewardAt(5));
}

// Dropping the third row must take its weight of 8 out of the total as well. The remaining sum is
// 2, so r = 3 finds nothing, where before it would have given id 2.
TEST(RotaryTableDataHandler, RowsBeyondTheWheelAreLeftOutOfTheDraw) {
  RotaryTableDataHandler table(std::string(R"([
    {"id": 0, "weight": 1}, {"id": 1, "weight": 1}, {"id": 2, "weight": 8}])"));
  table.KeepRows(2);
  EXPECT_EQ(table.GetRotaryTableDatas().size(), 2u);
  EXPECT_EQ(DrawnId(table, 2), 1);
  EXPECT_EQ(DrawnId(table, 3), -1);
}

TEST(RotaryTableDataHandler, TheShippedTableHasEverySectorOnce) {
  LogCapture log;
  RotaryTableDataHandler& table = RotaryTableDataHandler::Instance();
  // Instance has to hand out the same object each time, because KeepRows changes a table in place.
  EXPECT_EQ(&table, &RotaryTableDataHandler::Instance());
  ASSERT_FALSE(table.broken());
  const auto& rows = table.GetRotaryTableDatas();
  ASSERT_EQ(rows.size(), 8u);
  for (size_t i = 0; i < rows.size(); ++i) {
    // The wheel labels its sectors by row position but comes to rest by id, so the two agree only
    // when row i has id i.
    EXPECT_EQ(rows[i].id, static_cast<int>(i)) << "the labels follow the ids in row order";
    EXPECT_GT(rows[i].weight, 0);
    EXPECT_GT(rows[i].rewardCount, 0);
  }
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
