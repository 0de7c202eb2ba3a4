/*
 * Checks that FormatG7 keeps at most seven significant digits, drops trailing zeros and turns to
 * exponent form at 1E+07 and for values under 0.0001, so 1234.5678 gives 1234.568.
 */
#include "wallet/MoneyFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(MoneyFormatTest, TheCountUpUsesTheGeneralSevenDigitForm) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {25.0f, "25"},
      {100.0f, "100"},
      {27.34567f, "27.34567"},
      {1234.5678f, "1234.568"},
      {-3.5f, "-3.5"},
      {1234567.0f, "1234567"},
      {10000000.0f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {0.000012345f, "1.2345E-05"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wallet::FormatG7(c.value), c.text) << c.value;
}

}  // namespace
