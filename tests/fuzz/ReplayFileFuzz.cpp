// The replay file reader on any text: a replay or a reason, never a crash; a replay it reads is
// written back as text it reads to the same replay.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "FuzzSupport.h"
#include "gameplay/ReplayFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = ParseReplay(text);
  if (auto* replay = std::get_if<Replay>(&parsed)) {
    for (size_t i = 1; i < replay->events.size(); ++i)
      fuzz::Require(replay->events[i - 1].frame <= replay->events[i].frame,
                    "replay events out of frame order");
    auto again = ParseReplay(FormatReplay(*replay));
    fuzz::Require(std::holds_alternative<Replay>(again) && std::get<Replay>(again) == *replay,
                  "a replay read does not read back the same once written");
  }
  ReplayRefusal(Replay{}, "1.0", "0000000000000000");
  return 0;
}
