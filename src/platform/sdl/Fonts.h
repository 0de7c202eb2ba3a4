// The game's two faces, found on the machine at run time, opened with SDL2_ttf at the pixel
// sizes the renderer asks for, and used to measure text for layout.
//
// Bold text uses League Spartan Bold, else DejaVu Sans Bold; plain text uses DejaVu Sans. Each
// face is asked of fontconfig first (wherever the system keeps it), then looked for under the
// fonts folder of every XDG data folder ($XDG_DATA_HOME, then $XDG_DATA_DIRS) in the places
// Debian's font packages install them, and last fontconfig's choice of any scalable sans-serif
// face of that weight; $TS_FONT_BOLD and $TS_FONT_REGULAR name a file before all of these. When a
// face is missing the other one stands in (bold by style), and when both are missing one error
// line says so: text is then not drawn and is measured by the engine's estimate. A file that is
// there but cannot be opened as a font is passed over for the next candidate.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UI.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// The files to try for a face, best first (they may not exist).
std::vector<std::string> FontCandidates(bool bold);
// What fontconfig holds for a family ("League Spartan"; empty: any sans-serif face) at this
// weight: the file of its best scalable match, or "" when it has none of that family (or
// fontconfig is not built in).
std::string FontconfigFile(const std::string& family, bool bold);
// The first candidate that is a readable file, or "".
std::string FindFontFile(bool bold);
// The first candidate SDL2_ttf can open (TTF_Init first), or ""; one warning for each file that
// is there but cannot be opened.
std::string FindOpenableFontFile(bool bold);

class Fonts : public engine::TextMeasurer {
 public:
  // Looks the files up; `ttfReady` says TTF_Init succeeded (without it no font opens). Logs a
  // warning for each missing face.
  explicit Fonts(bool ttfReady = true);
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Whether any face was found.
  bool available() const { return !_boldFile.empty() || !_regularFile.empty(); }
  const std::string& boldFile() const { return _boldFile; }
  const std::string& regularFile() const { return _regularFile; }

  // The face at this pixel size (an em of `pixelSize` pixels), or nullptr. The font stays valid
  // until the next call with another size or face.
  TTF_Font* Face(bool bold, int pixelSize);

  // TextMeasurer: the width of one line in the same units as fontSize.
  float Width(const std::string& text, float fontSize, bool bold) override;

 private:
  std::string _boldFile;
  std::string _regularFile;
  bool _boldByStyle = false;  // the bold face is the plain file drawn bold
  // Open fonts by (bold, size), with the frame of their last use for eviction.
  struct Open {
    FontPtr font;
    unsigned long long lastUse = 0;
  };
  std::map<std::pair<bool, int>, Open> _open;
  unsigned long long _uses = 0;
};

}  // namespace platform::sdl
