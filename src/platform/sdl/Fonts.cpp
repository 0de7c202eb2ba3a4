/*
 * Turns a request for bold or plain text into an open SDL2_ttf font or a measured width. The
 * constructor walks a list of candidate paths built from the environment, fontconfig and the data
 * folders, and keeps one path per face. Face then opens that path at each pixel size asked for and
 * caches the result, and Width measures through the same cache. An empty path is the shared sign
 * that a face cannot be used: Face answers nullptr for it and Width falls back to an estimate.
 */
#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"

#if TS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace platform::sdl {

namespace fs = std::filesystem;

namespace {

// Where Debian's font packages put the faces, relative to a data folder's fonts/ folder.
const char* const kBoldNames[] = {
    "opentype/league-spartan/LeagueSpartan-Bold.otf",
    "truetype/league-spartan/LeagueSpartan-Bold.ttf",
    "truetype/dejavu/DejaVuSans-Bold.ttf",
};
const char* const kRegularNames[] = {
    "truetype/dejavu/DejaVuSans.ttf",
};

// Measuring happens at this size and is scaled linearly.
constexpr int kMeasureSize = 100;
// Open fonts kept at once (one per face and pixel size).
constexpr size_t kMaxOpenFonts = 24;

std::vector<std::string> DataFolders() {
  std::vector<std::string> out;
  // Only an absolute XDG_DATA_HOME counts; a relative or unset one falls back to .local/share
  // under HOME.
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/') {
    out.emplace_back(home);
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    out.push_back((fs::path(h) / ".local/share").string());
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  std::stringstream ss(list);
  // Empty and relative entries are dropped: "/usr/share::data" yields just /usr/share.
  for (std::string item; std::getline(ss, item, ':');)
    if (!item.empty() && item.front() == '/') out.push_back(item);
  return out;
}

bool IsFile(const std::string& path) {
  // The error_code overload makes an unreadable path answer false instead of throwing.
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace

std::string FontconfigFile(const std::string& family, bool bold) {
#if TS_HAVE_FONTCONFIG
  // Its own configuration each time (a few per run): the system's, as FONTCONFIG_FILE may point.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string file;
  FcPattern* pattern = FcPatternCreate();
  // The pattern asks for sans-serif when no family is given, but the name check below tests
  // `family` itself, so an empty one accepts whatever face comes back.
  const std::string asked = family.empty() ? std::string("sans-serif") : family;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(asked.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must run before FcFontMatch: they apply the configuration's rules and fill
  // in the properties left unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    FcChar8* got = nullptr;
    FcBool scalable = FcFalse;
    int weight = 0;
    // fontconfig always answers with something: only the family asked for counts, at the weight
    // asked for (a plain face is no bold one), and only an outline font SDL_ttf can scale.
    const bool sameFamily =
        family.empty() ||
        (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
         FcStrCmpIgnoreCase(got, reinterpret_cast<const FcChar8*>(family.c_str())) == 0);
    // Demibold is the dividing line: a medium face passes as plain, a demibold one as bold.
    const bool weightOk = FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                          (bold ? weight >= FC_WEIGHT_DEMIBOLD : weight < FC_WEIGHT_DEMIBOLD);
    if (sameFamily && weightOk &&
        FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    // `path` and `got` point into `match`, so the file name has to be copied into `file` before
    // this.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
#else
  (void)family;
  (void)bold;
  return {};
#endif
}

std::vector<std::string> FontCandidates(bool bold) {
  std::vector<std::string> out;
  if (const char* env = std::getenv(bold ? "TS_FONT_BOLD" : "TS_FONT_REGULAR"); env && *env)
    out.emplace_back(env);
  // Adds nothing when fontconfig has no fitting face. A file found here may turn up again from the
  // data folders; the list is not freed of duplicates.
  auto ask = [&out, bold](const char* family) {
    if (std::string file = FontconfigFile(family, bold); !file.empty()) out.push_back(file);
  };
  if (bold) ask("League Spartan");
  ask("DejaVu Sans");
  for (const std::string& dir : DataFolders()) {
    if (bold) {
      for (const char* name : kBoldNames)
        out.push_back((fs::path(dir) / "fonts" / name).string());
    } else {
      for (const char* name : kRegularNames)
        out.push_back((fs::path(dir) / "fonts" / name).string());
    }
  }
  ask("");
  return out;
}

// Checks only that the file exists; FindOpenableFontFile also tries to open it.
std::string FindFontFile(bool bold) {
  for (const std::string& path : FontCandidates(bold))
    if (IsFile(path)) return path;
  return {};
}

std::string FindOpenableFontFile(bool bold) {
  for (const std::string& path : FontCandidates(bold)) {
    if (!IsFile(path)) continue;
    // A file that is there but is no font (empty, cut, unreadable) must not blank the text
    // while a later candidate would do.
    FontPtr font(TTF_OpenFont(path.c_str(), kMeasureSize));
    // The font opened here is just a probe; the path is kept and Face opens the file again at the
    // size it needs.
    if (font) return path;
    engine::Log::Warning("Cannot open the font " + path + ": " + TTF_GetError() +
                         "; trying the next one");
  }
  return {};
}

Fonts::Fonts(bool ttfReady) {
  if (!ttfReady) {
    engine::Log::Warning("The font library did not start; text is not drawn");
    // Both paths stay empty, so Face never reaches TTF_OpenFont.
    return;
  }
  _boldFile = FindOpenableFontFile(true);
  _regularFile = FindOpenableFontFile(false);
  if (_boldFile.empty() && !_regularFile.empty()) {
    engine::Log::Warning("No bold font found; drawing bold text with the plain face");
    _boldFile = _regularFile;
    // Tells Face to embolden the plain file. The opposite case below has no such flag, so plain
    // text then simply looks bold.
    _boldByStyle = true;
  } else if (_regularFile.empty() && !_boldFile.empty()) {
    engine::Log::Warning(
        "No plain font found (DejaVu Sans); drawing plain text with the bold face");
    _regularFile = _boldFile;
  } else if (_boldFile.empty()) {
    engine::Log::Error(
        "No font found: neither fontconfig nor the fonts folders hold League Spartan, DejaVu Sans "
        "or any scalable sans-serif face, so no text is drawn (install fonts-dejavu-core, or set "
        "TS_FONT_REGULAR to a .ttf or .otf file)");
  }
}

TTF_Font* Fonts::Face(bool bold, int pixelSize) {
  const std::string& file = bold ? _boldFile : _regularFile;
  if (file.empty() || pixelSize <= 0) return nullptr;
  auto key = std::make_pair(bold, pixelSize);
  // A counter of lookups, not of frames or time: the smallest lastUse marks the font unused for
  // longest.
  ++_uses;
  if (auto it = _open.find(key); it != _open.end()) {
    it->second.lastUse = _uses;
    return it->second.font.get();
  }
  // Room is made before opening, so the map never exceeds kMaxOpenFonts: with 24 open, a 25th size
  // drops the least recently used one. A pointer handed out earlier for that entry is dead from
  // here on.
  if (_open.size() >= kMaxOpenFonts) {
    auto oldest = std::min_element(_open.begin(), _open.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    _open.erase(oldest);
  }
  FontPtr font(TTF_OpenFont(file.c_str(), pixelSize));
  if (!font) {
    engine::Log::Warning("Cannot open the font " + file + ": " + TTF_GetError());
    // Do not try this file again.
    (bold ? _boldFile : _regularFile).clear();
    // With the path cleared, later calls for this face return at the first check and do not log
    // again.
    return nullptr;
  }
  // Setting the style once is enough, as it stays with the font. Bold and plain have separate
  // cache entries even when they share a file, so the plain one is not affected.
  if (bold && _boldByStyle) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  TTF_Font* raw = font.get();
  _open[key] = Open{std::move(font), _uses};
  return raw;
}

float Fonts::Width(const std::string& text, float fontSize, bool bold) {
  if (text.empty()) return 0.0f;
  // This is an ordinary Face call: it can take a cache slot and evict a font, so do not hold a
  // pointer from Face across a measurement.
  TTF_Font* font = Face(bold, kMeasureSize);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
    // The engine's own estimate: 0.55 em per code point.
    int chars = 0;
    for (unsigned char ch : text)
      chars += (ch & 0xC0) != 0x80 ? 1 : 0;
    // UTF-8 continuation bytes (10xxxxxx) are not counted: "é" is two bytes but one character, so
    // at size 20 it measures 1 * 20 * 0.55 = 11.
    return static_cast<float>(chars) * fontSize * 0.55f;
  }
  // A text 250 pixels wide at size 100 measures 250 * 24 / 100 = 60 at size 24.
  return static_cast<float>(w) * fontSize / static_cast<float>(kMeasureSize);
}

}  // namespace platform::sdl
