// The lucky wheel's table from any text: nothing throws or overflows, a usable table draws only
// its own rows within its total weight, and a table it calls unusable draws nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "economy/RotaryTableDataHandler.h"
#include "engine/core/Random.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RotaryTableDataHandler table(std::string(reinterpret_cast<const char*>(data), size));
  fuzz::Require(table.GetRotaryTableDatas().size() <= RotaryTableDataHandler::kMaxRows,
                "more rows than the bound");
  engine::Random::Seed(size);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 8; ++i) {
      auto row = table.GetReward();
      fuzz::Require(row.has_value() == !table.broken(), "a draw that does not match the verdict");
      if (!row) continue;
      bool own = false;
      for (const RotaryTableData& r : table.GetRotaryTableDatas())
        own = own || (r.id == row->id && r.weight > 0);
      fuzz::Require(own, "a draw of a row that is not in the table or weighs nothing");
    }
    fuzz::Require(!table.RewardAt(RotaryTableDataHandler::kMaxTotalWeight + 1),
                  "a draw past the largest total weight");
    if (table.broken()) fuzz::Require(!table.RewardAt(1), "a draw from a table called unusable");
    table.KeepRows(8);  // the wheel's sectors
    fuzz::Require(table.GetRotaryTableDatas().size() <= 8, "rows beyond the wheel kept");
  }
  return 0;
}
