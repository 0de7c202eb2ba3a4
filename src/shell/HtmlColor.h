// Colours as hex text: "#RRGGBBAA", "#RRGGBB", "#RGBA" or "#RGB" (either case) in, eight
// upper-case digits RRGGBBAA out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class HtmlColor {
 public:
  // The colour of the text, or nullopt when it is not one of the forms above. Forms without
  // alpha are opaque; one-digit channels are doubled ("#F00" is "#FF0000").
  static std::optional<engine::Color> TryParse(std::string_view text);
  // The colour of the text; opaque black for a text that is not a colour (no error is raised).
  static engine::Color ParseOrBlack(std::string_view text);
  // Eight upper-case hex digits, red, green, blue, alpha; each channel clamped to 0..1 and
  // rounded to 0..255.
  static std::string ToRgbaHex(engine::Color color);
};
