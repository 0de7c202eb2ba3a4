/*
 * Computes from its arguments, plus the screen height in GetWorldRect, and holds no state between
 * calls. AlphaBlend writes into its input; the other methods return new values. WrapText measures
 * its lines with Utf16Length, so accented letters don't count extra for their additional bytes.
 */
#include "shell/MSExtentionMethos.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ports/Platform.h"
#include "engine/ui/UI.h"

namespace {

// The length a UTF-16 string of this UTF-8 text would have; stray bytes count one each.
int Utf16Length(const std::string& text) {
  int units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    // A lead byte F0 to F7 starts a four-byte character, which UTF-16 writes as a surrogate pair,
    // hence two units.
    units += (c >= 0xF0 && c <= 0xF7) ? 2 : 1;
  }
  return units;
}

}  // namespace

ScreenRect MSExtentionMethos::GetWorldRect(const engine::UIRect* transform) {
  const engine::Transform& t = transform->transform();
  const engine::Vector2 size = engine::Vector2::Scale(transform->sizeDelta, t.lossyScale());
  const engine::Vector2 position = t.position();
  const engine::Vector2 pivot = transform->pivot;
  // With screen height 1080, position (200, 1000), pivot (0.5, 0.5) and scaled size 100 by 40, x
  // is 200 - 50 = 150 and y is 1080 - 1000 - 20 = 60.
  return ScreenRect{
      position.x - pivot.x * size.x,
      static_cast<float>(engine::Screen::height()) - position.y - (1.0f - pivot.y) * size.y, size.x,
      size.y};
}

std::string MSExtentionMethos::ToOrdinal(int64_t value) {
  const int64_t r = value % 100;
  // The teens must be caught before the last digit is looked at: 111 leaves 11 and gives "th",
  // while 121 leaves 21 and gives "st".
  if (r == 11 || r == 12 || r == 13) return "th";
  switch (r % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

std::string MSExtentionMethos::WrapText(const std::string& sentence, int columnWidth) {
  std::vector<std::string> words;
  size_t start = 0;
  while (true) {
    size_t space = sentence.find(' ', start);
    if (space == std::string::npos) {
      words.push_back(sentence.substr(start));
      break;
    }
    words.push_back(sentence.substr(start, space - start));
    start = space + 1;
  }

  std::string line;
  std::string result;
  for (const std::string& word : words) {
    // For "aa bb cc" and width 5, "aa bb" is exactly 5 and stays together; adding "cc" makes 8, so
    // the result is "aa bb \ncc ".
    if (Utf16Length(line + word) > columnWidth) {
      result += line;
      result += '\n';
      line.clear();
    }
    line += word;
    line += ' ';
  }
  if (!line.empty()) result += line;
  return result;
}

engine::Picture& MSExtentionMethos::AlphaBlend(std::span<engine::Picture> aBottom) {
  if (aBottom.empty()) throw std::invalid_argument("AlphaBlend: no base picture");
  engine::Picture& base = aBottom[0];
  // Check every layer first so a rejected call leaves the base untouched.
  for (size_t layer = 1; layer < aBottom.size(); ++layer)
    if (aBottom[layer].pixels.size() < base.pixels.size())
      throw std::invalid_argument("AlphaBlend: layer " + std::to_string(layer) +
                                  " has fewer pixels than the base");

  for (size_t layer = 1; layer < aBottom.size(); ++layer) {
    const std::vector<engine::Color>& top = aBottom[layer].pixels;
    for (size_t i = 0; i < base.pixels.size(); ++i) {
      const engine::Color b = base.pixels[i];
      const engine::Color t = top[i];
      // Colours are not premultiplied, so mix divides by the combined alpha: two layers of alpha
      // 0.5 give a = 0.75, with the top colour weighing 2/3 and the lower one 1/3.
      const float a = (1.0f - t.a) * b.a + t.a;
      if (a == 0.0f) {
        // 0/0 otherwise; nothing is visible, so say so plainly.
        base.pixels[i] = engine::Color::Clear();
        continue;
      }
      auto mix = [&](float over, float under) {
        return (over * t.a + under * b.a * (1.0f - t.a)) / a;
      };
      base.pixels[i] = engine::Color{mix(t.r, b.r), mix(t.g, b.g), mix(t.b, b.b), a};
    }
  }
  return base;
}
