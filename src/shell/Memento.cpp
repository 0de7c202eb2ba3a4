/*
 * Collects a stage's score, cubes and colours through the Save methods, then writes them as one
 * JSON text with SaveStageInfo. ReloadStageInfo goes the other way: GetStageInfo fetches and
 * checks the text, and the readers here turn each member back into a field. Malformed members fall
 * back to defaults, so a damaged snapshot still loads as far as it can be read.
 */
#include "shell/Memento.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/NumberChars.h"
#include "engine/store/SettingsStore.h"
#include "shell/HtmlColor.h"

namespace {

constexpr const char* kMementoKey = "Memento";

int SaturatingInt(double value) {
  // Casting NaN or an out-of-range double to int is undefined behaviour, so both are dealt with
  // before the cast. 3000000000 becomes 2147483647, and 12.9 is cut to 12.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The score is written as a string of digits, but a hand-edited snapshot may hold a number.
int ReadInt(const nlohmann::json& node) {
  if (node.is_number()) return SaturatingInt(node.get<double>());
  if (!node.is_string()) return 0;
  const std::string& text = node.get_ref<const std::string&>();
  double value = 0.0;
  auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12" gives 12, but "12abc" stops early and gives 0.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return SaturatingInt(value);
}

// The member's JSON text without its surrounding quotes, after a "#".
engine::Color ReadColor(const nlohmann::json& object, const char* member) {
  auto it = object.find(member);
  if (it == object.end()) return HtmlColor::ParseOrBlack("#");
  // ToRgbaHex writes no "#", so it is added for the parser. A bare number works too: 112233 is
  // dumped as its digits and read as "#112233". A missing member gives a lone "#", which is no
  // colour and so reads as opaque black.
  std::string text = it->is_string() ? it->get<std::string>() : it->dump();
  return HtmlColor::ParseOrBlack("#" + text);
}

}  // namespace

void Memento::SaveScore(int score) {
  _score = score;
}

void Memento::SaveCubeInfo(const nlohmann::json& info) {
  // The list keeps growing from here on, also after SaveStageInfo, until ReloadStageInfo replaces
  // it.
  if (!_cubesInfo) _cubesInfo.emplace();
  _cubesInfo->push_back(info);
}

void Memento::SaveBgColor(engine::Color color) {
  _bgColor = color;
}

void Memento::SaveWallColor(engine::Color color) {
  _wallColor = color;
}

void Memento::SaveStageInfo() {
  if (!_cubesInfo) return;
  nlohmann::json snapshot = nlohmann::json::object();
  snapshot["score"] = std::to_string(_score);
  snapshot["cubesInfo"] = nlohmann::json(*_cubesInfo);
  snapshot["bgColor"] = HtmlColor::ToRgbaHex(_bgColor);
  snapshot["wallColor"] = HtmlColor::ToRgbaHex(_wallColor);
  _json = snapshot;
  engine::Prefs::SetString(kMementoKey, snapshot.dump());
}

std::optional<nlohmann::json> Memento::GetStageInfo() {
  const std::string text = engine::Prefs::GetString(kMementoKey, "");
  if (text.empty()) return _json;
  // Deeper nesting than any snapshot has would make copies of the value recurse that deep.
  if (!engine::JsonDepthWithin(text)) {
    engine::Log::Warning("Memento: the stored snapshot nests deeper than " +
                         std::to_string(engine::kMaxJsonDepth) + " levels; it is not read");
    _json.reset();
    return _json;
  }
  // A damaged text counts as no snapshot rather than an error.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  // With exceptions turned off, a failed parse gives a discarded value, which is not an object;
  // valid JSON of another kind, such as [1], is dropped the same way.
  if (parsed.is_object()) {
    _json = std::move(parsed);
  } else {
    _json.reset();
  }
  return _json;
}

void Memento::ReloadStageInfo() {
  std::optional<nlohmann::json> info = GetStageInfo();
  if (!info) {
    engine::Log::Warning("Memento: no stage snapshot to reload");
    return;
  }
  const nlohmann::json& object = *info;
  auto score = object.find("score");
  _score = score == object.end() ? 0 : ReadInt(*score);

  // Created even when the snapshot has no cube array, so after a reload the list is present, if
  // empty, and SaveStageInfo will write.
  _cubesInfo.emplace();
  auto cubes = object.find("cubesInfo");
  if (cubes != object.end() && cubes->is_array()) {
    // An element that is not an object becomes null instead of being skipped, so the later cubes
    // keep their positions.
    for (const nlohmann::json& cube : *cubes)
      _cubesInfo->push_back(cube.is_object() ? cube : nlohmann::json());
  }

  _bgColor = ReadColor(object, "bgColor");
  _wallColor = ReadColor(object, "wallColor");
}

void Memento::Clear() {
  engine::Prefs::SetString(kMementoKey, "");
}
