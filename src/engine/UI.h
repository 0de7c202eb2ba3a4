// UI widgets as data. The SDL backend draws them; the engine only keeps their state.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A UI rectangle: the size of an element in canvas units and the pivot its position refers to
// (0..1 each, (0.5, 0.5) = centre). Its position is the object's transform.
class UIRect : public Component {
 public:
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};

  float width() const { return sizeDelta.x; }
  float height() const { return sizeDelta.y; }
  void SetSizeWithCurrentAnchors(bool horizontal, float size) {
    (horizontal ? sizeDelta.x : sizeDelta.y) = size;
  }
};

enum class TextAlign { Left, Center, Right };

// Measures text for layout; the SDL backend installs one that asks the font. The default
// estimate is 0.55 em per character.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float Width(const std::string& text, float fontSize, bool bold) = 0;
  static TextMeasurer& Current();
  static void Install(TextMeasurer* measurer);  // not owned; nullptr restores the estimate
};

// A text label: its text, colour and visibility (the component's enabled flag), with the font
// size (canvas units) and alignment the renderer uses.
class TextLabel : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 40.0f;
  bool bold = true;
  TextAlign align = TextAlign::Center;

  bool visible() const { return enabled(); }
  void SetVisible(bool v) { SetEnabled(v); }
  // The width the text wants at this font size.
  float preferredWidth() const;
};

// An image: a picture (resource path, empty = plain colour), a colour, and a fill amount
// (0..1, filled radially or horizontally as the renderer is told).
class Image : public Component {
 public:
  enum class FillMethod { None, Horizontal, Radial360 };
  std::string picture;
  Color color = Color::White();
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::None;
  // Children are clipped to this image's rectangle.
  bool mask = false;
};

}  // namespace engine
