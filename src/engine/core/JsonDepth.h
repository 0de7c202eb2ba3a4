// How deep a JSON text nests, found without parsing it: the readers refuse texts that nest
// deeper than kMaxJsonDepth before a parser (or a copy of the parsed value) recurses that deep.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// True when no array or object in `text` sits deeper than `maxDepth` levels (brackets inside
// strings do not count). One pass; says nothing about whether the text is valid JSON.
inline bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace engine
