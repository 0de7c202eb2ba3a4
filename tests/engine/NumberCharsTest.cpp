// The browser build reads and writes floating-point text with the portable forms; here they are
// held to the standard library's results, so both builds read the same store and content alike.
#include "engine/core/NumberChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Whole numbers, broken tails, range limits and refused forms. A broken tail ends the number
// without spoiling it: "2.5e-x" reads as 2.5 and "0x10" as 0, stopping at the x. A leading plus or
// space is refused, as std::from_chars accepts neither.
const char* const kTexts[] = {"0",
                              "-0",
                              "1",
                              "2.5",
                              "-2.5",
                              ".5",
                              "5.",
                              "540",
                              "540.5",
                              "1e3",
                              "1E3",
                              "1e+3",
                              "1e-3",
                              "1e",
                              "1e+",
                              "2.5e-x",
                              "12abc",
                              "0.1",
                              "3.14159",
                              "1e308",
                              "1e309",
                              "-1e309",
                              "1e-320",
                              "1e-400",
                              "0e999",
                              "inf",
                              "-INF",
                              "Infinity",
                              "infx",
                              "nan",
                              "NaN(123)",
                              "nan(",
                              "+1",
                              " 1",
                              "",
                              "-",
                              ".",
                              "-.",
                              "x",
                              "0x10",
                              "00012",
                              "1.2.3",
                              "123456789012345678901234567890",
                              "4.9406564584124654e-324",
                              "3.4028235e38",
                              "3.5e38",
                              "1.17549435e-38",
                              "1e-46",
                              "100000",
                              "1234567.875"};

// Reads one text with both functions and compares the error, the number of characters used and the
// value, since callers can depend on each of them.
template <typename T>
void ExpectSameRead(const char* text) {
  const size_t n = std::strlen(text);
  // Both results start from the same value, so a reader that writes its output on a failure where
  // the other does not is noticed.
  T want = T(42), got = T(42);
  const auto a = std::from_chars(text, text + n, want);
  const auto b = engine::portable::FromChars(text, text + n, got);
  EXPECT_EQ(static_cast<int>(a.ec), static_cast<int>(b.ec)) << '"' << text << '"';
  EXPECT_EQ(a.ptr - text, b.ptr - text) << '"' << text << '"';
  // NaN is unequal even to itself, so it is checked by kind and not by value.
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
  } else {
    EXPECT_EQ(want, got) << '"' << text << '"';
    // 0.0 and -0.0 compare equal, so a lost minus sign in "-0" would show only here.
    EXPECT_EQ(std::signbit(want), std::signbit(got)) << '"' << text << '"';
  }
}

TEST(NumberChars, ReadsAsTheStandardLibraryDoes) {
  for (const char* text : kTexts) {
    ExpectSameRead<double>(text);
    // Float has its own limits: "1e308" is an ordinary double but too large for a float, and
    // "1e-46" is too small for one.
    ExpectSameRead<float>(text);
  }
}

TEST(NumberChars, WritesTheStandardLibrarysShortestText) {
  // Many of these sit where the shortest text changes form. Plain notation wins a tie, so 0.001
  // stays as it is beside 1e-03, while 0.0001 becomes 1e-04 and 100000 becomes 1e+05.
  // 9007199254740993 is not representable and is stored as its even neighbour, ending in 2.
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           10.0,
                           2.5,
                           -2.5,
                           0.1,
                           1.0 / 3.0,
                           100000.0,
                           1e15,
                           1e16,
                           1e21,
                           1e22,
                           123456789.0,
                           1234567890123456789.0,
                           0.001,
                           0.0001,
                           1.5e-7,
                           5e-324,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           2147483647.0,
                           -2147483648.0,
                           9007199254740993.0,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double v : values) {
    // The shortest text of a double needs at most 24 characters, so 64 leave ample room.
    char want[64], got[64];
    const auto a = std::to_chars(want, want + sizeof want, v);
    const auto b = engine::portable::ToChars(got, got + sizeof got, v);
    ASSERT_EQ(static_cast<int>(a.ec), static_cast<int>(b.ec)) << v;
    // Neither function ends its text with a null character, so the strings are built from the
    // returned end pointers.
    EXPECT_EQ(std::string(want, a.ptr), std::string(got, b.ptr)) << v;
  }
  // And numbers of every size and digit count: finite doubles from a fixed stream of bits.
  uint64_t bits = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps at 64 bits by definition, so every run and platform tests the same
    // sequence.
    bits = bits * 6364136223846793005ull + 1442695040888963407ull;
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    // An exponent field of all ones means infinity or NaN, about one pattern in 2048. The
    // infinities are covered in the table above.
    if (!std::isfinite(v)) continue;
    char want[64], got[64];
    const auto a = std::to_chars(want, want + sizeof want, v);
    const auto b = engine::portable::ToChars(got, got + sizeof got, v);
    // Stops at the first difference, as one fault could otherwise report thousands of values.
    ASSERT_EQ(std::string(want, a.ptr), std::string(got, b.ptr));
  }
}

TEST(NumberChars, RefusesABufferTooShort) {
  char buf[3];
  // "2.125" needs five characters and the buffer has three. A refusal returns the end of the
  // buffer, so its contents must not be read as a number.
  const auto r = engine::portable::ToChars(buf, buf + sizeof buf, 2.125);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + sizeof buf);
}

}  // namespace
