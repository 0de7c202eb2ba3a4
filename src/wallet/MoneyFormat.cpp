/*
 * Turns floats into text with at most seven significant digits. Digits takes the value apart into
 * digits, exponent and sign, and the two public functions put these together again in fixed or
 * scientific form.
 */
#include "wallet/MoneyFormat.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace wallet {

namespace {

// Splits a value into its (at most 7) significant digits without trailing zeros and the decimal
// exponent of the first digit.
bool Digits(float value, std::string& digits, int& exponent, bool& negative) {
  char buf[64];
  // One digit before the point and six after it make seven: 1234567 prints as "1.234567e+06".
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
  std::string s(buf);
  negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  size_t e = s.find('e');
  if (e == std::string::npos) return false;  // inf or nan
  exponent = std::atoi(s.c_str() + e + 1);
  digits.clear();
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits.push_back(s[i]);
  // One digit always stays, so zero ends up as "0" with exponent 0.
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  return true;
}

// Places the point by the exponent of the first digit. Digits "15" give "0.0015" for exponent -3
// and "1500" for exponent 3, while "1234" with exponent 1 is split into "12.34".
std::string Positional(const std::string& digits, int exponent, bool negative) {
  std::string out = negative ? "-" : "";
  // Zero drops its sign here, so -0.0 also reads "0".
  if (digits == "0") return "0";
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  } else if (static_cast<int>(digits.size()) <= exponent + 1) {
    out += digits;
    out.append(static_cast<size_t>(exponent + 1 - static_cast<int>(digits.size())), '0');
  } else {
    out += digits.substr(0, static_cast<size_t>(exponent + 1));
    out += '.';
    out += digits.substr(static_cast<size_t>(exponent + 1));
  }
  return out;
}

}  // namespace

std::string FormatG7(float value) {
  std::string digits;
  int exponent = 0;
  bool negative = false;
  if (!Digits(value, digits, exponent, negative)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
  }
  // Fixed notation while the exponent is above -5 and below the precision, as %G does.
  if (exponent > -5 && exponent < 7) return Positional(digits, exponent, negative);
  std::string out = negative ? "-" : "";
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  char exp[16];
  // 0.00001234 has exponent -5 and becomes "1.234E-05".
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

std::string ToPositional(float value) {
  std::string digits;
  int exponent = 0;
  bool negative = false;
  // Infinity and NaN have no digits to place and read "0".
  if (!Digits(value, digits, exponent, negative)) return "0";
  return Positional(digits, exponent, negative);
}

}  // namespace wallet
