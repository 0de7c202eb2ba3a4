// Text and picture resources by path, relative to the assets folder. A path names a file without
// its extension: "Configs/Json/rotaryTable" finds assets/Configs/Json/rotaryTable.json (or .txt,
// or the exact name). Paths with ".." or an absolute root are refused.
//
// Assets do not change while the game runs: what a lookup finds (or does not find) is kept until
// the root changes, so asking again for a resolved path or a picture size reads no file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The picture that stands in for one that is missing, broken or over budget: a plain rounded
// shape the game ships in its code, so something is always drawn. Its path names no file.
inline constexpr const char* kBuiltInPicture = "builtin/shape";
inline constexpr int kBuiltInPictureSide = 100;
// The largest SVG file a picture may be (the game's own are under 30 KB): a larger one would
// stall frames while it is rasterised, so it is refused with a line and the built-in one drawn.
inline constexpr size_t kMaxPictureBytes = 512 * 1024;
// The built-in picture's SVG at `width` x `height` (its frame kept inside them).
std::string BuiltInPictureSvg(float width, float height);

class Resources {
 public:
  // The assets folder; defaults to the source tree's assets/ (or $TS_ASSETS when set). The game
  // sets it at start to the folder it finds beside its program.
  static const std::string& Root();
  // A new root forgets every lookup made under the old one.
  static void SetRoot(std::string root);

  // The full file path of a resource, or nullopt when no such file exists.
  static std::optional<std::string> Resolve(std::string_view path,
                                            std::string_view preferredExtension = {});
  // The text of a resource; nullopt (and a warning line) when it is missing or unreadable.
  static std::optional<std::string> LoadText(std::string_view path);
  // The pixel size of an SVG picture (its width/height attributes, else its viewBox);
  // nullopt when the picture is missing, has no size or is larger than kMaxPictureBytes.
  // kBuiltInPicture is kBuiltInPictureSide square. Neither reads a file nor allocates once the
  // path was asked for.
  static std::optional<PictureSize> LoadPictureSize(std::string_view path);
  // The size an SVG text gives its root <svg> element, as LoadPictureSize reads it: width and
  // height (plain numbers, optionally "px") else the viewBox, each side within 0 to 16384.
  static std::optional<PictureSize> PictureSizeFromSvg(std::string_view svg);

 private:
  static std::optional<PictureSize> ReadPictureSize(const std::string& file);
};

}  // namespace engine
