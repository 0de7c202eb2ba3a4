/*
 * Converts between hex colour texts and engine colours. TryParse strips the "#", lets the digit
 * count decide between one and two digits per channel, and rejects the text at the first bad
 * digit; ParseOrBlack builds on it.
 */
#include "shell/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int ToByte(float channel) {
  return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<engine::Color> HtmlColor::TryParse(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  const size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const size_t width = n <= 4 ? 1 : 2;

  // Alpha starts at 255 because the loop writes only the channels present in the text, which
  // leaves 3- and 6-digit forms opaque.
  std::array<int, 4> bytes{0, 0, 0, 255};
  for (size_t channel = 0; channel * width < n; ++channel) {
    int value = 0;
    for (size_t k = 0; k < width; ++k) {
      int digit = HexDigit(text[channel * width + k]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    // Doubling a digit d means d * 16 + d, hence 17: "8" gives 136, "F" gives 255.
    bytes[channel] = width == 1 ? value * 17 : value;
  }
  return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

engine::Color HtmlColor::ParseOrBlack(std::string_view text) {
  return TryParse(text).value_or(engine::Color::Black());
}

std::string HtmlColor::ToRgbaHex(engine::Color color) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (float channel : {color.r, color.g, color.b, color.a}) {
    int byte = ToByte(channel);
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
  return out;
}
