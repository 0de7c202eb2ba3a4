#include "engine/core/NumberChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::portable {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// How many characters from `p` spell `word` (lower case), ignoring case; 0 when they do not.
size_t Spells(const char* p, const char* last, const char* word) {
  size_t n = std::strlen(word);
  if (static_cast<size_t>(last - p) < n) return 0;
  for (size_t i = 0; i < n; ++i)
    if (Lower(p[i]) != word[i]) return 0;
  return n;
}

// The length of the number at the start of [first, last) in from_chars' general format, and
// whether its digits are all zero; 0 when there is none.
size_t NumberLength(const char* first, const char* last, bool& zero) {
  const char* p = first;
  zero = true;
  if (p != last && *p == '-') ++p;
  if (size_t n = Spells(p, last, "infinity"); n) return static_cast<size_t>(p - first) + n;
  if (size_t n = Spells(p, last, "inf"); n) return static_cast<size_t>(p - first) + n;
  if (size_t n = Spells(p, last, "nan"); n) {
    p += n;
    // "nan(chars)" takes its parenthesised part only when it is closed.
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_'))
        ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    return static_cast<size_t>(p - first);
  }
  size_t digits = 0;
  while (p != last && IsDigit(*p)) {
    zero = zero && *p == '0';
    ++p;
    ++digits;
  }
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) {
      zero = zero && *p == '0';
      ++p;
      ++digits;
    }
  }
  if (digits == 0) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q))
        ++q;
      p = q;
    }
  }
  return static_cast<size_t>(p - first);
}

template <typename T, typename Convert>
std::from_chars_result Parse(const char* first, const char* last, T& value, Convert convert) {
  bool zero = true;
  const size_t n = NumberLength(first, last, zero);
  if (n == 0) return {first, std::errc::invalid_argument};
  const std::string text(first, n);
  errno = 0;
  char* end = nullptr;
  const T v = convert(text.c_str(), &end);
  if (end != text.c_str() + n) return {first, std::errc::invalid_argument};
  const bool special =
      !IsDigit(text[text[0] == '-' ? 1 : 0]) && text[text[0] == '-' ? 1 : 0] != '.';
  if (!special && (std::isinf(v) || (errno == ERANGE && v == 0 && !zero)))
    return {first + n, std::errc::result_out_of_range};
  value = v;
  return {first + n, std::errc()};
}

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::to_chars_result ToChars(char* first, char* last, double value) {
  std::string out;
  if (std::isnan(value)) {
    out = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-inf" : "inf";
  } else if (value == 0.0) {
    out = std::signbit(value) ? "-0" : "0";
  } else {
    // The fewest significant digits that read back to the same number.
    char buf[64];
    int precision = 1;
    for (; precision <= 17; ++precision) {
      std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
      if (std::strtod(buf, nullptr) == value) break;
    }
    // buf is "[-]d.ddde[+-]xx": its digits and its decimal exponent.
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string digits;
    for (; *p != 'e'; ++p)
      if (IsDigit(*p)) digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0')
      digits.pop_back();
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed;
    if (exponent >= n - 1) {
      // A whole number in fixed form is written with its exact digits, not zeros after the
      // shortest ones (the same length).
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
      fixed = whole;
    } else if (exponent >= 0) {
      fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
              digits.substr(static_cast<size_t>(exponent + 1));
    } else {
      fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    out = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
  }
  if (static_cast<size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

}  // namespace engine::portable
