// The --script parser on any text: a list of actions or of errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/sdl/Script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::sdl::Script script = platform::sdl::ParseScript(text);
  for (size_t i = 1; i < script.actions.size(); ++i)
    fuzz::Require(script.actions[i - 1].frame <= script.actions[i].frame,
                  "script actions out of frame order");
  platform::sdl::SplitTargetPath(text);
  return 0;
}
