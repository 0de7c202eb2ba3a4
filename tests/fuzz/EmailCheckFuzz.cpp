// The cash-out e-mail check on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "wallet/WithdrawalPanel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static WithdrawalPanel panel;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (panel.JudgeEmailAddress(text)) {
    const size_t at = text.find('@');
    // The first and last @ must be the same one: "a@b@c" gives 1 and 3 and stops the run. A text
    // the panel rejects is not checked at all.
    fuzz::Require(at != std::string::npos && at > 0 && text.rfind('@') == at,
                  "an address without exactly one @ after its first character was accepted");
  }
  return 0;
}
