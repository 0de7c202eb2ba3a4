/*
 * Loads the wheel's rows, checks them and turns their weights into running totals for the draw.
 * Load and KeepRows both rebuild the totals and then test them, and a failed test leaves a reason
 * in _broken that makes every draw return nothing. GetReward picks a number within the total and
 * RewardAt maps it to a row, so the random part stays apart from the lookup.
 */
#include "economy/RotaryTableDataHandler.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/JsonCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace {

constexpr const char* kResource = "Configs/Json/rotaryTable";

}  // namespace

RotaryTableDataHandler& RotaryTableDataHandler::Instance() {
  static std::unique_ptr<RotaryTableDataHandler> instance;
  if (!instance) instance = std::make_unique<RotaryTableDataHandler>();
  return *instance;
}

RotaryTableDataHandler::RotaryTableDataHandler() {
  Reload();
}

RotaryTableDataHandler::RotaryTableDataHandler(const std::optional<std::string>& text) {
  Load(text);
}

void RotaryTableDataHandler::Reload() {
  Load(engine::Resources::LoadText(kResource));
}

void RotaryTableDataHandler::Load(const std::optional<std::string>& text) {
  // Rows and the failure reason are both reset, so a Reload after a failed load can make the wheel
  // usable again.
  _rotaryDatas.clear();
  _broken.reset();
  if (!text) {
    _broken = "the resource is missing";
  } else {
    // The content files' checked reading: a deep nesting is refused before the parser recurses,
    // and a number past the range of a double costs its member, not the table.
    std::string error;
    std::optional<nlohmann::json> root = engine::ParseCheckedJson(*text, &error);
    if (!root) {
      _broken = error == "not valid JSON" ? std::string("it is not JSON") : "it is " + error;
    } else if (!root->is_array()) {
      _broken = "its root is not an array";
    } else {
      if (root->size() > kMaxRows)
        engine::Log::Warning(std::string(kResource) + ": " + std::to_string(root->size()) +
                             " rows, more than " + std::to_string(kMaxRows) +
                             "; the rest are left out");
      for (size_t i = 0; i < root->size() && i < kMaxRows; ++i)
        _rotaryDatas.emplace_back((*root)[i]);
    }
  }
  for (size_t i = 0; i < _rotaryDatas.size(); ++i) {
    const RotaryTableData& row = _rotaryDatas[i];
    std::string where = std::string(kResource) + " row " + std::to_string(i + 1) + ": ";
    // Only the rows before this one are searched. With ids 3, 5, 3 the third row finds the first
    // and is reported as repeating row 1.
    auto first = std::find_if(_rotaryDatas.begin(), _rotaryDatas.begin() + static_cast<long>(i),
                              [&](const RotaryTableData& r) { return r.id == row.id; });
    if (first != _rotaryDatas.begin() + static_cast<long>(i)) {
      engine::Log::Warning(where + "id " + std::to_string(row.id) + " repeats row " +
                           std::to_string(first - _rotaryDatas.begin() + 1) +
                           "; the draw never gives this row");
    }
    if (row.weight < 0)
      engine::Log::Warning(where + "weight " + std::to_string(row.weight) +
                           " is negative; it counts as 0");
  }
  // Must come before WeightProblem, which reads the totals and the overflow flag set here.
  CalcWeightSection();
  // An earlier reason is kept: a missing resource also has no weights, and blaming those would
  // hide the real cause.
  if (!_broken) _broken = WeightProblem("its weights");
  if (_broken) engine::Log::Error(std::string(kResource) + ": " + *_broken + "; the wheel is off");
}

void RotaryTableDataHandler::KeepRows(size_t count) {
  if (_rotaryDatas.size() <= count) return;
  _rotaryDatas.resize(count);
  // The running totals still include the dropped rows until they are rebuilt, and a draw could
  // then land past the last row kept.
  CalcWeightSection();
  // The assignment inside the condition is intended: it stores the new reason and logs it only if
  // there is one.
  if (!_broken && (_broken = WeightProblem("the weights of the rows shown"))) {
    engine::Log::Error(std::string(kResource) + ": " + *_broken + "; the wheel is off");
  }
}

void RotaryTableDataHandler::CalcWeightSection() {
  weightDict.clear();
  weightSectionDict.clear();
  for (const RotaryTableData& row : _rotaryDatas)
    weightDict.emplace_back(row.id, std::max(row.weight, 0));
  // Summed wide and held at the bound: a table past it is refused (see Load), never wrapped.
  long long sum = 0;
  for (const auto& [id, weight] : weightDict) {
    // Weights 10, 0, 30 give the totals 10, 10, 40. Once past the limit the sum stays at
    // 1000000001, which still fits the int stored below.
    sum = std::min(sum + weight, static_cast<long long>(kMaxTotalWeight) + 1);
    weightSectionDict.emplace_back(id, static_cast<int>(sum));
  }
  _overWeight = sum > kMaxTotalWeight;
}

int RotaryTableDataHandler::GetTotalWeight() const {
  return weightSectionDict.empty() ? 0 : weightSectionDict.back().second;
}

std::optional<std::string> RotaryTableDataHandler::WeightProblem(const char* weights) const {
  if (_overWeight)
    return std::string(weights) + " add up to more than " + std::to_string(kMaxTotalWeight);
  if (GetTotalWeight() < 1) return std::string(weights) + " add up to less than 1";
  return std::nullopt;
}

std::optional<RotaryTableData> RotaryTableDataHandler::GetReward() const {
  if (_broken || GetTotalWeight() < 1) return std::nullopt;
  // The upper bound is exclusive, hence the + 1: a total of 40 draws 1 to 40.
  return RewardAt(engine::Random::Range(1, GetTotalWeight() + 1));
}

std::optional<RotaryTableData> RotaryTableDataHandler::RewardAt(int r) const {
  if (_broken) return std::nullopt;
  for (size_t k = 0; k < weightSectionDict.size(); ++k) {
    // With totals 10, 10, 40, r = 10 stops at the first row, r = 11 passes the first two and takes
    // the third, and r = 41 finds none.
    if (weightSectionDict[k].second < r) continue;
    // Both lists are filled in the same order, so k names the same row in each. The row is then
    // found by id, so a repeated id yields its earliest row and adds its weight to that row's
    // chance.
    int id = weightDict[k].first;
    for (const RotaryTableData& row : _rotaryDatas)
      if (row.id == id) return row;
  }
  return std::nullopt;
}
