#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"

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
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/') {
    out.emplace_back(home);
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    out.push_back((fs::path(h) / ".local/share").string());
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  std::stringstream ss(list);
  for (std::string item; std::getline(ss, item, ':');)
    if (!item.empty() && item.front() == '/') out.push_back(item);
  return out;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace

std::vector<std::string> FontCandidates(bool bold) {
  std::vector<std::string> out;
  if (const char* env = std::getenv(bold ? "TS_FONT_BOLD" : "TS_FONT_REGULAR"); env && *env)
    out.emplace_back(env);
  for (const std::string& dir : DataFolders()) {
    if (bold) {
      for (const char* name : kBoldNames)
        out.push_back((fs::path(dir) / "fonts" / name).string());
    } else {
      for (const char* name : kRegularNames)
        out.push_back((fs::path(dir) / "fonts" / name).string());
    }
  }
  return out;
}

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
    if (font) return path;
    engine::Log::Warning("Cannot open the font " + path + ": " + TTF_GetError() +
                         "; trying the next one");
  }
  return {};
}

Fonts::Fonts(bool ttfReady) {
  if (!ttfReady) {
    engine::Log::Warning("The font library did not start; text is not drawn");
    return;
  }
  _boldFile = FindOpenableFontFile(true);
  _regularFile = FindOpenableFontFile(false);
  if (_boldFile.empty() && !_regularFile.empty()) {
    engine::Log::Warning("No bold font found; drawing bold text with the plain face");
    _boldFile = _regularFile;
    _boldByStyle = true;
  } else if (_regularFile.empty() && !_boldFile.empty()) {
    engine::Log::Warning(
        "No plain font found (DejaVu Sans); drawing plain text with the bold face");
    _regularFile = _boldFile;
  } else if (_boldFile.empty()) {
    engine::Log::Warning(
        "No font found (install fonts-dejavu-core or set TS_FONT_REGULAR); text is not drawn");
  }
}

TTF_Font* Fonts::Face(bool bold, int pixelSize) {
  const std::string& file = bold ? _boldFile : _regularFile;
  if (file.empty() || pixelSize <= 0) return nullptr;
  auto key = std::make_pair(bold, pixelSize);
  ++_uses;
  if (auto it = _open.find(key); it != _open.end()) {
    it->second.lastUse = _uses;
    return it->second.font.get();
  }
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
    return nullptr;
  }
  if (bold && _boldByStyle) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  TTF_Font* raw = font.get();
  _open[key] = Open{std::move(font), _uses};
  return raw;
}

float Fonts::Width(const std::string& text, float fontSize, bool bold) {
  if (text.empty()) return 0.0f;
  TTF_Font* font = Face(bold, kMeasureSize);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
    // The engine's own estimate: 0.55 em per code point.
    int chars = 0;
    for (unsigned char ch : text)
      chars += (ch & 0xC0) != 0x80 ? 1 : 0;
    return static_cast<float>(chars) * fontSize * 0.55f;
  }
  return static_cast<float>(w) * fontSize / static_cast<float>(kMeasureSize);
}

}  // namespace platform::sdl
