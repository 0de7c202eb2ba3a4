/*
 * Reads single fields out of parsed JSON objects and turns them into floats, ints, strings,
 * colours and curves. The readers share one path: look the key up, test the JSON type, test the
 * range, and only then convert, so a conversion never meets a value it cannot hold. An object
 * without the key takes the same quiet exit as one that is not an object at all, because find()
 * then gives end(). What fails goes through Report, which logs the line and keeps it in _problems,
 * and reading goes on with the next field.
 */
#include "scenes/ContentFields.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/JsonCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using nlohmann::json;

namespace {

// %g keeps six significant digits and drops trailing zeros: 40.0 shows as "40", 1234567 as
// "1.23457e+06".
std::string Shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Range(double lo, double hi) {
  return "expected a number from " + Shown(lo) + " to " + Shown(hi);
}

// The value as a double when it is a finite JSON number.
bool Finite(const json& v, double* out) {
  // The type test has to come first: get<double>() throws on a string or an array. On failure
  // `out` keeps its old value.
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d)) return false;
  *out = d;
  return true;
}

// Whether `d`, held as a float, is within [lo, hi]. A double past the float range is not (and
// converting it would be undefined).
bool FloatWithin(double d, float lo, float hi) {
  // Written as a negated <= so that NaN, which fails every comparison, is refused as well.
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  const float f = static_cast<float>(d);
  return f >= lo && f <= hi;
}

}  // namespace

std::string JsonKind(const json& value) {
  // Asked before the switch, so a value that OutOfRangeNumber recognises is described by its
  // number, whatever JSON type holds it.
  if (auto number = engine::OutOfRangeNumber(value)) return *number + ", a number beyond the range";
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "an array";
    case json::value_t::string:
      return "a string";
    case json::value_t::boolean:
      return "a boolean";
    default:
      return "a number";
  }
}

void ContentFields::Report(std::string_view entry, std::string_view field, std::string_view what) {
  std::string line =
      _file + ": " + std::string(entry) + ": " + std::string(field) + ": " + std::string(what);
  // Logged before the move below, which gives the line's text away.
  engine::Log::Warning(line);
  _problems.push_back(std::move(line));
}

// Only counts the failure and returns; stopping is up to the caller. The line joins the same list
// as the warnings, so fatalCount() is what tells the two apart.
void ContentFields::ReportFatal(std::string_view entry, std::string_view field,
                                std::string_view what) {
  std::string line =
      _file + ": " + std::string(entry) + ": " + std::string(field) + ": " + std::string(what);
  engine::Log::Error(line);
  _problems.push_back(std::move(line));
  ++_fatal;
}

float ContentFields::Number(const json& obj, std::string_view entry, const char* key, float def,
                            float lo, float hi) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  double d = 0.0;
  // A key that is present with null counts as wrong, not as absent, and is reported.
  if (!Finite(*it, &d)) {
    Report(entry, key,
           it->is_number() ? "not a finite number" : JsonKind(*it) + ", " + Range(lo, hi));
    return def;
  }
  // Compared as the float the field holds: 0.05 in the file is the float 0.05f a bound names.
  if (!FloatWithin(d, lo, hi)) {
    Report(entry, key, Shown(d) + " is out of range, " + Range(lo, hi));
    return def;
  }
  return static_cast<float>(d);
}

int ContentFields::Int(const json& obj, std::string_view entry, const char* key, int def, int lo,
                       int hi) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  // Read as a double so that 5 and 5.0 take the same path and a fraction can be seen before it is
  // cut off. With bounds 1 to 10, 5.5 differs from its floor 5 and fails here, while 12 passes and
  // fails the range test below.
  double d = 0.0;
  if (!Finite(*it, &d) || d != std::floor(d)) {
    Report(entry, key,
           (it->is_number() ? Shown(it->get<double>()) : JsonKind(*it)) +
               " is not a whole number, expected one from " + std::to_string(lo) + " to " +
               std::to_string(hi));
    return def;
  }
  if (!(d >= lo && d <= hi)) {
    Report(entry, key,
           Shown(d) + " is out of range, expected a whole number from " + std::to_string(lo) +
               " to " + std::to_string(hi));
    return def;
  }
  // Within two int bounds the double fits an int, so the conversion is defined and loses nothing.
  return static_cast<int>(d);
}

std::string ContentFields::Text(const json& obj, std::string_view entry, const char* key,
                                const std::string& def) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  if (!it->is_string()) {
    Report(entry, key, JsonKind(*it) + ", expected a string");
    return def;
  }
  // An empty string is accepted as it is; it does not bring `def` back.
  return it->get<std::string>();
}

bool ContentFields::Bool(const json& obj, std::string_view entry, const char* key, bool def) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  // No conversion is tried: 0, 1 and "true" are refused like any other kind.
  if (!it->is_boolean()) {
    Report(entry, key, JsonKind(*it) + ", expected true or false");
    return def;
  }
  return it->get<bool>();
}

std::string ContentFields::Picture(const json& obj, std::string_view entry, const char* key,
                                   const std::string& def) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  if (!it->is_string()) {
    Report(entry, key, JsonKind(*it) + ", expected a picture path");
    return def;
  }
  std::string path = it->get<std::string>();
  // A picture that loads but has a zero width or height counts as missing.
  auto usable = [](const std::string& p) {
    auto size = engine::Resources::LoadPictureSize(p);
    return size && size->width > 0 && size->height > 0;
  };
  // `def` is tested only once the named picture has failed. An empty `def` stays empty, since it
  // means no picture, and the report then names no replacement.
  if (!usable(path)) {
    // The built-in value may be broken too (the very file named): then the built-in shape, so
    // the log or the panel never vanishes.
    const std::string fallback = def.empty() || usable(def) ? def : engine::kBuiltInPicture;
    Report(entry, key,
           "no picture \"" + path + "\" with a size (missing, unreadable or over " +
               std::to_string(engine::kMaxPictureBytes / 1024) + " KB)" +
               (fallback.empty()                      ? std::string()
                : fallback == engine::kBuiltInPicture ? ", using the built-in shape"
                                                      : ", using \"" + fallback + "\""));
    return fallback;
  }
  return path;
}

engine::Vector2 ContentFields::Pair(const json& obj, std::string_view entry, const char* key,
                                    engine::Vector2 def, float lo, float hi) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  double a = 0.0, b = 0.0;
  // The order matters: the size is known to be 2 before either element is indexed, since indexing
  // a const array past its end is undefined.
  if (!it->is_array() || it->size() != 2 || !Finite((*it)[0], &a) || !Finite((*it)[1], &b)) {
    Report(entry, key, JsonKind(*it) + ", expected two numbers [a, b]");
    return def;
  }
  // One bad half discards both: [3, 900] within 0 to 500 gives the whole of `def`, never 3 joined
  // with the default's second number.
  if (!FloatWithin(a, lo, hi) || !FloatWithin(b, lo, hi)) {
    Report(entry, key, "[" + Shown(a) + ", " + Shown(b) + "] is out of range, " + Range(lo, hi));
    return def;
  }
  return {static_cast<float>(a), static_cast<float>(b)};
}

engine::Color ContentFields::Colour(const json& obj, std::string_view entry, const char* key,
                                    engine::Color def) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  const json& v = *it;
  // The upper limit of 4 also keeps the loop below inside c.
  if (!v.is_array() || v.size() < 3 || v.size() > 4) {
    Report(entry, key, JsonKind(v) + ", expected a colour [r, g, b] or [r, g, b, a]");
    return def;
  }
  // Alpha starts at 1, so [1, 0.5, 0] comes out opaque.
  float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (size_t i = 0; i < v.size(); ++i) {
    double d = 0.0;
    // Compared as a double without FloatWithin, because 0 and 1 are exact in both types. The
    // channel in the report counts from 0.
    if (!Finite(v[i], &d) || d < 0.0 || d > 1.0) {
      Report(entry, key, "channel " + std::to_string(i) + " is not a number from 0 to 1");
      return def;
    }
    c[i] = static_cast<float>(d);
  }
  return {c[0], c[1], c[2], c[3]};
}

std::vector<float> ContentFields::Numbers(const json& obj, std::string_view entry, const char* key,
                                          float lo, float hi, size_t maxCount) {
  // There is no default here: an absent key or a wrong type gives an empty vector.
  std::vector<float> out;
  auto it = obj.find(key);
  if (it == obj.end()) return out;
  if (!it->is_array()) {
    Report(entry, key, JsonKind(*it) + ", expected an array of numbers");
    return out;
  }
  for (const json& v : *it) {
    double d = 0.0;
    // Counts the values kept, not those read. With a maximum of 2 and a range of 0 to 10, [1, 99,
    // 2, 3] drops 99, keeps 1 and 2, and stops at 3 with a single report.
    if (out.size() >= maxCount) {
      Report(entry, key,
             "more than " + std::to_string(maxCount) + " values, the rest are left out");
      break;
    }
    if (!Finite(v, &d) || !FloatWithin(d, lo, hi)) {
      Report(
          entry, key,
          "a value that is not a number from " + Shown(lo) + " to " + Shown(hi) + " is left out");
      continue;
    }
    out.push_back(static_cast<float>(d));
  }
  return out;
}

engine::AnimationCurve ContentFields::Curve(const json& obj, std::string_view entry,
                                            const char* key) {
  const auto linear = [] { return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); };
  auto it = obj.find(key);
  if (it == obj.end()) return linear();
  // Besides bounding the curve, this limit keeps each number well inside the float range for the
  // casts below.
  constexpr double kLimit = 1000.0;
  constexpr size_t kMaxKeys = 64;
  std::vector<engine::Keyframe> keys;
  // Holds the first fault found. One bad keyframe rejects the whole curve, so there is one report
  // at the end and no half-read curve.
  const char* wrong = nullptr;
  if (!it->is_array() || it->size() < 2 || it->size() > kMaxKeys) {
    wrong = "expected 2 to 64 keyframes [time, value, inTangent, outTangent]";
  } else {
    for (const json& k : *it) {
      // Tangents left out stay 0, which makes the curve flat at that key.
      double n[4] = {0.0, 0.0, 0.0, 0.0};
      bool ok = k.is_array() && k.size() >= 2 && k.size() <= 4;
      for (size_t i = 0; ok && i < k.size(); ++i)
        ok = Finite(k[i], &n[i]) && std::fabs(n[i]) <= kLimit;
      if (!ok) {
        wrong = "a keyframe is not 2 to 4 numbers from -1000 to 1000";
        break;
      }
      // Two keys at one time make a jump the curve cannot be evaluated across.
      if (!keys.empty() && !(static_cast<float>(n[0]) > keys.back().time)) {
        // Times are compared as floats, so 0.1 and 0.1000000001 count as a repeat.
        wrong = "keyframe times repeat or go backwards";
        break;
      }
      keys.push_back({static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                      static_cast<float>(n[3])});
    }
  }
  if (wrong) {
    Report(entry, key, std::string(wrong) + ", using a linear curve");
    return linear();
  }
  // At this point there are 2 to 64 keys with strictly rising times.
  return engine::AnimationCurve(std::move(keys));
}
