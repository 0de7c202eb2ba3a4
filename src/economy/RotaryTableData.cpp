/*
 * Fills a wheel row from JSON by passing each member through one strict text-to-integer conversion
 * that falls back to 0.
 */
#include "economy/RotaryTableData.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// The member's text as a whole decimal number, or 0.
int WholeNumber(const nlohmann::json& row, const char* key) {
  if (!row.is_object()) return 0;
  auto it = row.find(key);
  if (it == row.end()) return 0;
  std::string text;
  if (it->is_string()) {
    text = it->get<std::string>();
  } else if (it->is_number_integer()) {
    text = it->dump();
  } else {
    return 0;
  }
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [stop, ec] = std::from_chars(begin, end, value);
  // For "12.5" the parse stops at the dot without an error, so only the test against the end
  // rejects it. A leading space or plus sign also gives 0.
  return ec == std::errc() && stop == end ? value : 0;
}

}  // namespace

RotaryTableData::RotaryTableData(const nlohmann::json& row) {
  id = WholeNumber(row, "id");
  weight = WholeNumber(row, "weight");
  objectId = WholeNumber(row, "objectId");
  rewardCount = WholeNumber(row, "reward");
}
