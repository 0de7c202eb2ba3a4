// Floating-point numbers to and from text, locale-free, with the results of std::from_chars and
// std::to_chars (the shortest text that reads back to the same number).
//
// The browser build's standard library has no floating-point from_chars/to_chars; there these
// calls use the portable forms below, built on the C library's conversions. Everywhere else they
// are the standard calls. The portable forms are always compiled, so the native tests hold them
// to the standard results.
#pragma once

#include <charconv>
#include <system_error>

namespace engine {

namespace portable {

// As std::from_chars(first, last, value) in the general format: an optional '-', digits with an
// optional '.', an optional exponent, or "inf", "infinity", "nan" (any case). No leading space,
// no '+', no hexadecimal. On failure `value` is left alone; out of range reports
// std::errc::result_out_of_range.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
// As std::to_chars(first, last, value): the shortest text that reads back to `value`, fixed or
// scientific, whichever is shorter (fixed on a tie).
std::to_chars_result ToChars(char* first, char* last, double value);

}  // namespace portable

#if defined(__EMSCRIPTEN__)
using portable::FromChars;
using portable::ToChars;
#else
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}
#endif

}  // namespace engine
