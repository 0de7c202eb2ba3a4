// Checked reading of the content files' fields. Every value is checked once, at load: its JSON
// type, its range, the picture it names. A field that is wrong is reported as one line
// "file: entry: field: what is wrong" and the built-in value stands in for it; nothing here
// throws, whatever the JSON holds.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"

class ContentFields {
 public:
  // `file` names the content file in the report lines ("logs.json").
  explicit ContentFields(std::string file) : _file(std::move(file)) {}

  // The reports made so far, in order.
  const std::vector<std::string>& problems() const { return _problems; }
  // Reports `what` for `entry` and `field` (a warning line; the caller falls back).
  void Report(std::string_view entry, std::string_view field, std::string_view what);
  // Reports an error line: the game cannot run with it.
  void ReportFatal(std::string_view entry, std::string_view field, std::string_view what);
  int fatalCount() const { return _fatal; }

  // A number in [lo, hi], compared as the float it becomes; absent gives `def` silently,
  // anything else wrong gives `def` with a report.
  float Number(const nlohmann::json& obj, std::string_view entry, const char* key, float def,
               float lo, float hi);
  // A whole number in [lo, hi] (5.0 counts; 5.5 does not).
  int Int(const nlohmann::json& obj, std::string_view entry, const char* key, int def, int lo,
          int hi);
  std::string Text(const nlohmann::json& obj, std::string_view entry, const char* key,
                   const std::string& def);
  bool Bool(const nlohmann::json& obj, std::string_view entry, const char* key, bool def);
  // A picture path that names an SVG with a size (within engine::kMaxPictureBytes); `def`
  // otherwise (absent: silently), or engine::kBuiltInPicture when `def` is no such picture either.
  std::string Picture(const nlohmann::json& obj, std::string_view entry, const char* key,
                      const std::string& def);
  // Two numbers [a, b], each in [lo, hi].
  engine::Vector2 Pair(const nlohmann::json& obj, std::string_view entry, const char* key,
                       engine::Vector2 def, float lo, float hi);
  // A colour [r, g, b] or [r, g, b, a], each channel 0 to 1.
  engine::Color Colour(const nlohmann::json& obj, std::string_view entry, const char* key,
                       engine::Color def);
  // Up to `maxCount` numbers in [lo, hi]; wrong elements are dropped with a report.
  std::vector<float> Numbers(const nlohmann::json& obj, std::string_view entry, const char* key,
                             float lo, float hi, size_t maxCount);
  // Keyframes [[time, value, inTangent?, outTangent?], ...]: at least two, times strictly rising;
  // the linear 0..1 curve otherwise.
  engine::AnimationCurve Curve(const nlohmann::json& obj, std::string_view entry, const char* key);

 private:
  std::string _file;
  std::vector<std::string> _problems;
  int _fatal = 0;
};

// "what is wrong" for a JSON value: its kind ("a string", "an array", "null"...).
std::string JsonKind(const nlohmann::json& value);
