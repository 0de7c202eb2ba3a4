/*
 * Finds asset files under a root directory, loads their text and measures SVG pictures. Resolve,
 * LoadText and LoadPictureSize share one cache of path lookups, and picture sizes are cached on
 * top of it; text is read from disk on each call. Misses are cached too, so a file added later
 * under a path already asked for stays unseen until SetRoot clears everything.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/Log.h"

#ifndef TS_ASSET_DIR
#define TS_ASSET_DIR "assets"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string& RootSlot() {
  // Runs once, on first use: a non-empty TS_ASSETS wins over the built-in directory, and later
  // changes to the variable go unnoticed.
  static std::string root = [] {
    const char* env = std::getenv("TS_ASSETS");
    return std::string(env && *env ? env : TS_ASSET_DIR);
  }();
  return root;
}

// Compares whole path components: "a/../b" is refused even though it stays under the root, while
// "a..b" passes.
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

// Reads a length attribute ("540", "540px", "540.5") of the root <svg> element.
std::optional<float> SvgLength(const std::string& tag, const std::regex& re) {
  std::smatch m;
  if (!std::regex_search(tag, m, re)) return std::nullopt;
  return std::stof(m[1].str());
}

std::regex AttributePattern(const char* name) {
  // The leading whitespace keeps "stroke-width" from matching "width". Units other than px, such
  // as "100%", do not match, so the caller turns to the viewBox.
  return std::regex(std::string("\\s") + name + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
}

// What lookups found, kept for the rest of the run: assets do not change while the game runs,
// and the renderer asks for the same pictures every frame. Keyed by the path as asked for, so a
// repeated lookup neither touches the file system nor allocates. A new root starts them afresh.
struct Lookup {
  std::string preferredExtension;
  std::optional<std::string> file;
};
struct Caches {
  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, std::vector<Lookup>, std::less<>> files;         // by resource path
  std::map<std::string, std::optional<PictureSize>, std::less<>> sizes;  // by resource path
  std::map<std::string, std::optional<PictureSize>, std::less<>> sizesByFile;
};

Caches& Cache() {
  static Caches caches;
  return caches;
}

// The first existing candidate wins. "a" with ".svg" tries a.svg, a.json, a.txt, a.svg again, then
// plain a; a name that already has its extension is found by that last try.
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

// The reference points into the cache: a new extension looked up for the same path may move it,
// and SetRoot destroys it.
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
  // The keys do not include the root, so old entries would keep naming files under the previous
  // one.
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

std::optional<PictureSize> Resources::LoadPictureSize(std::string_view path) {
  Caches& cache = Cache();
  if (auto it = cache.sizes.find(path); it != cache.sizes.end()) return it->second;
  std::optional<PictureSize> size;
  // Preferring ".svg" picks the picture when a.json lies beside a.svg.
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

// Looks only at the text from "<svg" to the next '>', so sizes on inner elements do not count.
// Width and height are used only as a pair; if either is missing, both come from the last two
// viewBox numbers. Adding 0.5 before the cast rounds: "0 0 540.5 960" gives 541 by 960.
std::optional<PictureSize> Resources::ReadPictureSize(const std::string& file) {
  static const std::regex widthRe = AttributePattern("width");
  static const std::regex heightRe = AttributePattern("height");
  static const std::regex viewBoxRe(
      R"re(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))re");
  auto text = ReadFile(file);
  if (!text) return std::nullopt;
  size_t start = text->find("<svg");
  if (start == std::string::npos) return std::nullopt;
  size_t end = text->find('>', start);
  std::string tag = text->substr(start, end == std::string::npos ? std::string::npos : end - start);
  auto w = SvgLength(tag, widthRe);
  auto h = SvgLength(tag, heightRe);
  if (w && h) return PictureSize{static_cast<int>(*w + 0.5f), static_cast<int>(*h + 0.5f)};
  std::smatch m;
  if (std::regex_search(tag, m, viewBoxRe))
    return PictureSize{static_cast<int>(std::stof(m[1].str()) + 0.5f),
                       static_cast<int>(std::stof(m[2].str()) + 0.5f)};
  return std::nullopt;
}

}  // namespace engine
