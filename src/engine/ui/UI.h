// UI widgets as data. The SDL backend draws them and feeds pointer input; the engine only keeps
// their state and a little logic. This header brings in the whole UI: the canvas and layout
// (UICanvas.h, UIRect.h), the widgets (UIButton.h, UIToggle.h, UIInputField.h), opacity groups
// (UIFadeGroup.h), pointer routing (UIInput.h) and keyboard focus (UIFocus.h), plus the text labels
// and images below.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/UIEvent.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIFadeGroup.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIToggle.h"

namespace engine {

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
  // Lines wider than the label's rectangle also break between words when drawn (the text itself
  // keeps only its own '\n' breaks).
  bool wrap = false;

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
  // Children are clipped to this image's rectangle (and so are taps on them).
  bool mask = false;
  // Whether the image may catch taps. Only a control's picture, a panel's or one over them keeps
  // a tap (see UIInput.h); turn it off where a picture should not even hide what lies under it.
  bool raycastTarget = true;
};

}  // namespace engine
