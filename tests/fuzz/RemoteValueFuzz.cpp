// The remote value file's body: members read, or one error line, never a crash or a deep
// recursion.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ads/GTil.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(reinterpret_cast<const char*>(data), size);
  GTil::ReadMembers(body);
  return 0;
}
