// The money texts for any float (NaN, infinities and denormals included) and any balance.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "wallet/MoneyFormat.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(float)) return 0;
  float value = 0.0f;
  std::memcpy(&value, data, sizeof value);
  std::string g7 = wallet::FormatG7(value);
  std::string plain = wallet::ToPositional(value);
  fuzz::Require(!g7.empty() && !plain.empty(), "an empty money text");
  int32_t balance = 0;
  std::memcpy(&balance, data, sizeof balance);
  // The BTC figure of a balance, as the wallet shows it.
  std::string btc = wallet::ToPositional(static_cast<float>(balance) / 100000000000.0f);
  fuzz::Require(btc.find('E') == std::string::npos && btc.find('e') == std::string::npos,
                "an exponent in the BTC figure");
  return 0;
}
