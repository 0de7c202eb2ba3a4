// The lucky wheel's table and its weighted draw. One shared instance loads the resource
// "Configs/Json/rotaryTable" on first use and keeps it for the process.
//
// The table is a JSON array of rows (RotaryTableData), in the order of the wheel's sector labels.
// It must have every id once and weights that are not negative and add up to at least 1 and at
// most kMaxTotalWeight. When it loads, a missing resource, a root that is not an array or a total
// weight outside those bounds is one error line, and the draw then gives nothing; a repeated id or
// a negative weight is one warning line naming its row (counted from 1). A negative weight counts
// as 0 in the draw.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/RotaryTableData.h"

class RotaryTableDataHandler {
 public:
  // The shared table, loaded from the resource on first use.
  static RotaryTableDataHandler& Instance();

  // Loads the resource.
  RotaryTableDataHandler();
  // Loads `text` as the resource's text (nullopt: the resource is missing).
  explicit RotaryTableDataHandler(const std::optional<std::string>& text);

  // Loads the resource again and rebuilds both maps.
  void Reload();
  const std::vector<RotaryTableData>& GetRotaryTableDatas() const { return _rotaryDatas; }
  // The weighted draw: r drawn from 1 to the total weight (engine::Random), then RewardAt(r).
  // Nothing when the table is unusable.
  std::optional<RotaryTableData> GetReward() const;
  // The row the draw gives for `r`: the first whose cumulative weight is at least r (a tie goes
  // to the earlier row, so a row of weight 0 is never drawn). Nothing when r is beyond the total
  // or the table is unusable.
  std::optional<RotaryTableData> RewardAt(int r) const;
  // Drops the rows after the first `count` (a wheel with fewer sectors), from the labels and the
  // draw alike, so that what is paid is always what a sector shows.
  void KeepRows(size_t count);
  // Why the draw gives nothing, or nullopt when the table is usable.
  const std::optional<std::string>& broken() const { return _broken; }

  int costCoinsCount = 0;
  // Rows past this are left out with one warning (the wheel shows 8).
  static constexpr size_t kMaxRows = 64;
  // The largest total weight the draw takes (so the draw's bound, total + 1, fits an int).
  static constexpr int kMaxTotalWeight = 1000000000;

 private:
  void Load(const std::optional<std::string>& text);
  void CalcWeightSection();
  int GetTotalWeight() const;
  // Why the draw cannot use the weights (a total below 1 or past kMaxTotalWeight), worded with
  // `weights` as the subject ("its weights").
  std::optional<std::string> WeightProblem(const char* weights) const;

  std::vector<RotaryTableData> _rotaryDatas;
  // id -> weight and id -> cumulative weight, both in row order.
  std::vector<std::pair<int, int>> weightDict;
  std::vector<std::pair<int, int>> weightSectionDict;
  std::optional<std::string> _broken;
  bool _overWeight = false;  // the weights add up to more than kMaxTotalWeight
};
