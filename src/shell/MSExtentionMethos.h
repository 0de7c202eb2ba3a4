// Extension operations: the screen rectangle of a UI element, English ordinal suffixes, word
// wrapping and layering of pictures. Class-level only; main thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/render/Picture.h"
#include "shell/ScreenRect.h"

namespace engine {
class UIRect;
}

class MSExtentionMethos {
 public:
  // The element's rectangle on screen, origin at the top left: its size times the world scale,
  // placed by its pivot around its world position, with y flipped against the screen height.
  static ScreenRect GetWorldRect(const engine::UIRect* transform);

  // The suffix alone: 1 -> "st", 22 -> "nd", 113 -> "th", 0 -> "th". The remainders keep the sign
  // of the value, so every negative value gives "th".
  static std::string ToOrdinal(int64_t value);

  // Splits at every single space (so runs of spaces give empty words) and starts a new line before
  // a word when the current line plus the word is longer than columnWidth, counted in UTF-16 code
  // units; that can put an empty line first. Every line keeps the space after its last word; lines
  // end with "\n", the last one with nothing.
  static std::string WrapText(const std::string& sentence, int columnWidth);

  // Lays every later picture over the first, in array order, with the "over" rule, and writes the
  // result into the first, which is returned. Raises std::invalid_argument for an empty array or a
  // layer with fewer pixels than the base. Where both colours are fully transparent the result is
  // transparent black.
  static engine::Picture& AlphaBlend(std::span<engine::Picture> aBottom);
};
