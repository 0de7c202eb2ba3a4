/*
 * Parses JSON text after checking its nesting depth and replacing numbers too large for a double
 * with marked strings. The parser would otherwise reject the whole document for one such number.
 * Code that reads a parsed value can then ask OutOfRangeNumber whether it stands for one and get
 * its original digits, up to 40 characters.
 */
#include "engine/core/JsonCheck.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/JsonDepth.h"

namespace engine {

std::string MarkOutOfRangeNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      out += c;
      // An escape is copied as a pair, so the quote in \" does not end the string and digits after
      // it stay text.
      if (c == '\\' && i + 1 < text.size()) {
        out += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      ++i;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) {
      out += c;
      ++i;
      continue;
    }
    // A number token: as JSON writes it, or whatever the parser will refuse anyway.
    size_t end = i + 1;
    // Takes signs anywhere: 1-2 is one token, strtod stops after the 1, and the text passes
    // through unchanged for the parser to refuse.
    while (end < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
            text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
      ++end;
    const std::string token(text.substr(i, end - i));
    errno = 0;
    char* stop = nullptr;
    const double v = std::strtod(token.c_str(), &stop);
    // 1e999 reads as infinity and is marked; 1e-999 underflows to a finite value and stays as
    // written.
    if (stop == token.c_str() + token.size() && !std::isfinite(v)) {
      // The marker's first character written as JSON escapes it: \u0001.
      out += "\"\\u0001";
      out += kOutOfRangeMarker.substr(1);
      out += token.substr(0, 40);
      out += '"';
    } else {
      out += token;
    }
    i = end;
  }
  return out;
}

std::optional<std::string> OutOfRangeNumber(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (!text.starts_with(kOutOfRangeMarker)) return std::nullopt;
  return text.substr(kOutOfRangeMarker.size(), 40);
}

std::optional<nlohmann::json> ParseCheckedJson(std::string_view text, std::string* error) {
  if (!JsonDepthWithin(text)) {
    *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  // With exceptions off, bad syntax, empty text included, comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(MarkOutOfRangeNumbers(text), nullptr, false);
  if (j.is_discarded()) {
    *error = "not valid JSON";
    return std::nullopt;
  }
  return j;
}

}  // namespace engine
