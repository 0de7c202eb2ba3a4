// One row of the lucky wheel's table ("Configs/Json/rotaryTable"): a sector's id, the amount it
// pays into the wallet, its weight in the draw and an object id that is carried but not used.
#pragma once

#include <nlohmann/json_fwd.hpp>

class RotaryTableData {
 public:
  RotaryTableData() = default;
  // Reads "id", "weight", "objectId" and "reward" of one JSON object, in that order. Each member
  // is read through its text as a whole decimal number: 12 and "12" both give 12; an absent
  // member, a fraction ("12.5", 12.5), anything else or a number beyond 32 bits gives 0.
  explicit RotaryTableData(const nlohmann::json& row);

  // Decides the wheel's resting angle (45 x id degrees) and links a draw back to its row.
  int id = 0;
  // Dollar units paid into the wallet, also shown on the sector.
  int rewardCount = 0;
  // Relative chance in the draw.
  int weight = 0;
  int objectId = 0;
};
