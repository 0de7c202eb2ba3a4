// The picture size reader on any text: never a throw, a stack overflow or a size out of range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Resources.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto s = engine::Resources::PictureSizeFromSvg(text))
    fuzz::Require(s->width >= 0 && s->width <= 16384 && s->height >= 0 && s->height <= 16384,
                  "picture side outside 0..16384");
  return 0;
}
