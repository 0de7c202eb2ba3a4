#include "engine/core/Resources.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberChars.h"

#ifndef TS_ASSET_DIR
#define TS_ASSET_DIR "assets"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string& RootSlot() {
  static std::string root = [] {
    const char* env = std::getenv("TS_ASSETS");
    return std::string(env && *env ? env : TS_ASSET_DIR);
  }();
  return root;
}

bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  fs::path p{std::string(path)};
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Picture sizes outside this range are not believed: the art is never larger.
constexpr float kMaxPictureSide = 16384.0f;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// The quoted value of attribute `name` of a tag, where the name stands after white space (so
// "stroke-width" is not "width"). One pass over the tag, whatever its length.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (size_t pos = tag.find(name); pos != std::string_view::npos; pos = tag.find(name, pos + 1)) {
    if (pos == 0 || !IsSpace(tag[pos - 1])) continue;
    size_t i = pos + name.size();
    while (i < tag.size() && IsSpace(tag[i]))
      ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsSpace(tag[i]))
      ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    char quote = tag[i++];
    size_t close = tag.find(quote, i);
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(i, close - i);
  }
  return std::nullopt;
}

// A plain non-negative decimal ("540", "540.5", ".5") at the start of `text`, which is advanced
// past it; nullopt for anything else (signs, exponents, a lone "."), or a size no art has.
std::optional<float> Number(std::string_view& text) {
  size_t n = 0;
  while (n < text.size() && ((text[n] >= '0' && text[n] <= '9') || text[n] == '.'))
    ++n;
  float value = 0.0f;
  auto [end, ec] = FromChars(text.data(), text.data() + n, value);
  if (n == 0 || ec != std::errc() || end != text.data() + n) return std::nullopt;
  if (!(value >= 0.0f && value <= kMaxPictureSide)) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

// A length attribute of the root <svg> element: "540", "540px", " 540.5 ".
std::optional<float> SvgLength(std::string_view tag, std::string_view name) {
  auto value = Attribute(tag, name);
  if (!value) return std::nullopt;
  std::string_view text = TrimSpace(*value);
  auto number = Number(text);
  if (!number) return std::nullopt;
  if (text.starts_with("px")) text.remove_prefix(2);
  return TrimSpace(text).empty() ? number : std::nullopt;
}

// The width and height of a viewBox "min-x min-y width height" (white space or commas between).
std::optional<std::pair<float, float>> ViewBoxSize(std::string_view tag) {
  auto value = Attribute(tag, "viewBox");
  if (!value) return std::nullopt;
  std::string_view text = *value;
  float numbers[4] = {};
  for (int i = 0; i < 4; ++i) {
    while (!text.empty() && (IsSpace(text.front()) || (i > 0 && text.front() == ',')))
      text.remove_prefix(1);
    bool negative = i < 2 && text.starts_with('-');
    if (negative) text.remove_prefix(1);
    auto number = Number(text);
    if (!number) return std::nullopt;
    numbers[i] = negative ? -*number : *number;
  }
  return std::pair{numbers[2], numbers[3]};
}

// What lookups found, kept for the rest of the run: assets do not change while the game runs,
// and the renderer asks for the same pictures every frame. Keyed by the path as asked for, so a
// repeated lookup neither touches the file system nor allocates. A new root starts them afresh.
struct Lookup {
  std::string preferredExtension;
  std::optional<std::string> file;
};
struct Caches {
  std::map<std::string, std::vector<Lookup>, std::less<>> files;         // by resource path
  std::map<std::string, std::optional<PictureSize>, std::less<>> sizes;  // by resource path
  std::map<std::string, std::optional<PictureSize>, std::less<>> sizesByFile;
};

Caches& Cache() {
  static Caches caches;
  return caches;
}

std::optional<std::string> FindFile(std::string_view path, std::string_view preferredExtension) {
  if (!SafeRelative(path)) return std::nullopt;
  fs::path base = fs::path(Resources::Root()) / std::string(path);
  std::error_code ec;
  std::vector<std::string> candidates;
  if (!preferredExtension.empty())
    candidates.push_back(base.string() + std::string(preferredExtension));
  for (const char* ext : {".json", ".txt", ".svg"})
    candidates.push_back(base.string() + ext);
  candidates.push_back(base.string());
  for (const auto& c : candidates)
    if (fs::is_regular_file(c, ec)) return c;
  return std::nullopt;
}

const std::optional<std::string>& CachedFile(std::string_view path,
                                             std::string_view preferredExtension) {
  auto& files = Cache().files;
  auto it = files.find(path);
  if (it == files.end()) it = files.emplace(std::string(path), std::vector<Lookup>{}).first;
  for (const Lookup& l : it->second)
    if (l.preferredExtension == preferredExtension) return l.file;
  it->second.push_back({std::string(preferredExtension), FindFile(path, preferredExtension)});
  return it->second.back().file;
}

}  // namespace

const std::string& Resources::Root() {
  return RootSlot();
}
void Resources::SetRoot(std::string root) {
  RootSlot() = std::move(root);
  Cache() = {};
}

std::optional<std::string> Resources::Resolve(std::string_view path,
                                              std::string_view preferredExtension) {
  return CachedFile(path, preferredExtension);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Resolve(path);
  if (!file) {
    Log::Warning("Resource \"" + std::string(path) + "\" not found under " + Root());
    return std::nullopt;
  }
  auto text = ReadFile(*file);
  if (!text) Log::Warning("Resource \"" + std::string(path) + "\" could not be read");
  return text;
}

std::string BuiltInPictureSvg(float width, float height) {
  const float w = std::max(width, 1.0f), h = std::max(height, 1.0f);
  const float edge = std::max(1.0f, std::min(w, h) * 0.06f);
  const float r = std::min(w, h) * 0.2f;
  char svg[512];
  std::snprintf(svg, sizeof svg,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" "
                "viewBox=\"0 0 %g %g\"><rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" "
                "rx=\"%g\" fill=\"#8c8c8c\" stroke=\"#3c3c3c\" stroke-width=\"%g\"/></svg>",
                w, h, w, h, edge / 2, edge / 2, w - edge, h - edge, r, edge);
  return svg;
}

std::optional<PictureSize> Resources::LoadPictureSize(std::string_view path) {
  if (path == kBuiltInPicture) return PictureSize{kBuiltInPictureSide, kBuiltInPictureSide};
  Caches& cache = Cache();
  if (auto it = cache.sizes.find(path); it != cache.sizes.end()) return it->second;
  std::optional<PictureSize> size;
  if (const auto& file = CachedFile(path, ".svg")) {
    // Two paths may name one file ("a" and "a.svg"): it is read once.
    auto known = cache.sizesByFile.find(*file);
    if (known == cache.sizesByFile.end())
      known = cache.sizesByFile.emplace(*file, ReadPictureSize(*file)).first;
    size = known->second;
  }
  cache.sizes.emplace(std::string(path), size);
  return size;
}

std::optional<PictureSize> Resources::ReadPictureSize(const std::string& file) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(file, ec);
  if (ec || bytes > kMaxPictureBytes) return std::nullopt;
  auto text = ReadFile(file);
  if (!text) return std::nullopt;
  return PictureSizeFromSvg(*text);
}

std::optional<PictureSize> Resources::PictureSizeFromSvg(std::string_view text) {
  size_t start = text.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  size_t end = text.find('>', start);
  std::string_view tag =
      text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  auto w = SvgLength(tag, "width");
  auto h = SvgLength(tag, "height");
  if (w && h) return PictureSize{static_cast<int>(*w + 0.5f), static_cast<int>(*h + 0.5f)};
  if (auto box = ViewBoxSize(tag))
    return PictureSize{static_cast<int>(box->first + 0.5f), static_cast<int>(box->second + 0.5f)};
  return std::nullopt;
}

}  // namespace engine
