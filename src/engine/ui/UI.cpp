/*
 * Measures label text through the installed measurer, or through a built-in estimate while none is
 * installed.
 */
#include "engine/ui/UI.h"

namespace engine {

namespace {

class EstimateMeasurer : public TextMeasurer {
 public:
  float Width(const std::string& text, float fontSize, bool /*bold*/) override {
    // Count code points, not bytes, so non-Latin text is not over-measured.
    int chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" takes two bytes but
    // counts once, giving 22 units at size 40.
    for (unsigned char ch : text)
      chars += (ch & 0xC0) != 0x80 ? 1 : 0;
    return static_cast<float>(chars) * fontSize * 0.55f;
  }
};

TextMeasurer*& Slot() {
  static TextMeasurer* current = nullptr;
  return current;
}

}  // namespace

TextMeasurer& TextMeasurer::Current() {
  static EstimateMeasurer estimate;
  return Slot() ? *Slot() : estimate;
}

void TextMeasurer::Install(TextMeasurer* measurer) {
  Slot() = measurer;
}

float TextLabel::preferredWidth() const {
  return TextMeasurer::Current().Width(text, fontSize, bold);
}

}  // namespace engine
