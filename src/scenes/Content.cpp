/*
 * Turns the JSON content files into one GameContent, built on the first call of Content() and
 * shared from then on. LoadGameContent takes the files one after another through ReadJson, and the
 * Parse functions fill each entry with small readers such as Num and Str, which fall back to a
 * default when a key is absent or of the wrong type. A missing file therefore costs just its own
 * part of the content. GameClips does not depend on the files.
 */
#include "scenes/Content.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "scenes/SceneTunables.h"

using namespace engine;
using nlohmann::json;

namespace {

constexpr const char* kLogsFile = "Configs/Json/logs";
constexpr const char* kKnivesFile = "Configs/Json/knives";
constexpr const char* kAppleFile = "Configs/Json/apple";
constexpr const char* kEffectsFile = "Configs/Json/effects";
constexpr const char* kColorsFile = "Configs/Json/colors";

std::optional<json> ReadJson(const char* path) {
  auto text = Resources::LoadText(path);
  if (!text) {
    Log::Error(std::string("Content file ") + path + " is missing");
    return std::nullopt;
  }
  // The last argument turns exceptions off: broken text gives a discarded value, which the check
  // below catches, instead of a throw.
  json j = json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error(std::string("Content file ") + path + " is not valid JSON");
    return std::nullopt;
  }
  return j;
}

// On a value that is not an object, find gives end(), so a stray entry such as a bare number
// yields the default. Str and Vec rely on the same.
float Num(const json& j, const char* key, float def) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : def;
}

std::string Str(const json& j, const char* key, const std::string& def = {}) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

// Takes the first two elements and ignores further ones; [3] gives def as a whole, not a mix of
// both.
Vector2 Vec(const json& j, const char* key, Vector2 def) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number())
    return def;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Three numbers give an opaque colour: [1, 0.5, 0] gets alpha 1. A single element that is not a
// number rejects the whole colour. Components are passed on unscaled, so the data holds fractions,
// not bytes.
Color Col(const json& v, Color def) {
  if (!v.is_array() || v.size() < 3) return def;
  for (const auto& c : v)
    if (!c.is_number()) return def;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
          v.size() > 3 ? v[3].get<float>() : 1.0f};
}

std::vector<float> Floats(const json& j, const char* key) {
  std::vector<float> out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const auto& v : *it)
    if (v.is_number()) out.push_back(v.get<float>());
  return out;
}

// A key is [time, value, in tangent, out tangent], the tangents being optional: [0.5, 1, 2] gets
// an in tangent of 2 and an out tangent of 0. Entries with fewer than two elements are skipped.
AnimationCurve Curve(const json& j) {
  std::vector<Keyframe> keys;
  if (j.is_array()) {
    for (const auto& k : j) {
      if (!k.is_array() || k.size() < 2) continue;
      Keyframe kf;
      kf.time = k[0].get<float>();
      kf.value = k[1].get<float>();
      kf.inTangent = k.size() > 2 ? k[2].get<float>() : 0.0f;
      kf.outTangent = k.size() > 3 ? k[3].get<float>() : 0.0f;
      keys.push_back(kf);
    }
  }
  // With fewer than two keys, as when j is null, a straight line from (0, 0) to (1, 1) is used.
  if (keys.size() < 2) return AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  return AnimationCurve(std::move(keys));
}

// Serves ordinary logs and the log inside a boss. An empty object gives a log made of the
// defaults, with no rotation and no level entries.
LogDef ParseLog(const json& j) {
  LogDef d;
  d.name = Str(j, "name", "log");
  d.sprite = Str(j, "sprite", "Sprites/log_wood");
  d.rimRadiusPx = Num(j, "rimRadiusPx", 200.0f);
  d.totalKnife = static_cast<int>(Num(j, "totalKnife", 5.0f));
  if (auto it = j.find("rotation"); it != j.end() && it->is_array()) {
    for (const auto& r : *it) {
      RotationVariation rv;
      rv.time = Num(r, "time", 1.0f);
      rv.z = Num(r, "z", 0.0f);
      rv.curve = Curve(r.contains("curve") ? r["curve"] : json());
      d.rotation.push_back(std::move(rv));
    }
  }
  if (auto it = j.find("levels"); it != j.end() && it->is_array()) {
    for (const auto& l : *it) {
      LevelVariation lv;
      lv.applePosibility = Num(l, "applePosibility", 0.5f);
      lv.AppleAngles = Floats(l, "apples");
      lv.KnifeAngles = Floats(l, "knives");
      d.levels.push_back(std::move(lv));
    }
  }
  return d;
}

KnifeDef ParseKnife(const json& j) {
  KnifeDef k;
  k.name = Str(j, "name", "Knife");
  k.sprite = Str(j, "sprite", "Sprites/knife_default");
  k.speed = Num(j, "speed", 40.0f);
  if (auto it = j.find("colliders"); it != j.end() && it->is_array()) {
    for (const auto& c : *it)
      k.colliders.push_back({Vec(c, "sizePx", {40.0f, 140.0f}), Vec(c, "offsetPx", {})});
  }
  // Pads the list so that a knife has at least two colliders: with one in the data, a centred 40 x
  // 120 box is added; with none, two are. Longer lists stay as they are.
  while (k.colliders.size() < 2)
    k.colliders.push_back({{40.0f, 120.0f}, {0.0f, 0.0f}});
  return k;
}

ParticleSettings ParseEffect(const json& j) {
  ParticleSettings s;
  s.sprite = Str(j, "sprite");
  s.burstCount = static_cast<int>(Num(j, "burstCount", 10.0f));
  s.lifetime = Vec(j, "lifetime", s.lifetime);
  s.speed = Vec(j, "speed", s.speed);
  s.spreadDegrees = Num(j, "spreadDegrees", s.spreadDegrees);
  s.direction = Num(j, "direction", s.direction);
  s.gravity = Num(j, "gravity", s.gravity);
  s.startSize = Vec(j, "startSize", s.startSize);
  s.spin = Vec(j, "spin", s.spin);
  if (j.contains("startColor")) s.startColor = Col(j["startColor"], s.startColor);
  if (j.contains("endColor")) s.endColor = Col(j["endColor"], s.endColor);
  if (auto it = j.find("fadeOut"); it != j.end() && it->is_boolean()) s.fadeOut = it->get<bool>();
  s.sortingOrder = static_cast<int>(Num(j, "sortingOrder", tunables::kOrderEffects));
  // Fixed for effects, whatever the data says.
  s.playOnAwake = false;
  s.destroyWhenDone = true;
  return s;
}

}  // namespace

// The clips are matched to the fields by position and share one type, so a swapped pair would
// still compile and give the wrong sound. Keep them in the order in which GameClips declares its
// fields.
const GameClips& GameClips::Get() {
  static const GameClips clips{
      MakeAudioClip("throw", 0.25f),     MakeAudioClip("wood_hit", 0.3f),
      MakeAudioClip("last_hit", 0.6f),   MakeAudioClip("knife_hit", 0.5f),
      MakeAudioClip("apple_hit", 0.35f), MakeAudioClip("button", 0.12f),
      MakeAudioClip("tick", 1.0f),       MakeAudioClip("boss_start", 1.6f),
      MakeAudioClip("boss_end", 1.6f),   MakeAudioClip("unlock", 0.9f),
      MakeAudioClip("gift", 1.2f),       MakeAudioClip("music", 16.0f),
  };
  return clips;
}

// Appends to the lists in out, so it expects a fresh object; a second call on the same one would
// double the logs, bosses, shop knives and background colours.
bool LoadGameContent(GameContent& out) {
  bool ok = true;
  if (auto j = ReadJson(kLogsFile)) {
    if (j->contains("logs") && (*j)["logs"].is_array())
      for (const auto& l : (*j)["logs"])
        out.logs.push_back(ParseLog(l));
    if (j->contains("bosses") && (*j)["bosses"].is_array())
      for (const auto& b : (*j)["bosses"]) {
        BossDef boss;
        boss.name = Str(b, "name", "Boss");
        boss.log = ParseLog(b.contains("log") ? b["log"] : json::object());
        out.bosses.push_back(std::move(boss));
      }
  }
  if (out.logs.empty()) {
    Log::Error("No logs in the content data; the game cannot start a run");
    ok = false;
  }
  if (auto j = ReadJson(kKnivesFile)) {
    // A readable file without a default knife still counts as success, since ParseKnife makes a
    // whole knife from its own defaults.
    out.defaultKnife = ParseKnife(j->contains("default") ? (*j)["default"] : json::object());
    if (j->contains("shop") && (*j)["shop"].is_array())
      for (const auto& k : (*j)["shop"])
        out.shopKnives.push_back(ParseKnife(k));
  } else {
    out.defaultKnife = ParseKnife(json::object());
    ok = false;
  }
  if (auto j = ReadJson(kAppleFile)) {
    out.apple.sprite = Str(*j, "sprite", out.apple.sprite);
    out.apple.radiusPx = Num(*j, "radiusPx", out.apple.radiusPx);
    out.apple.splat = Str(*j, "splat", out.apple.splat);
  }
  // An iterator has a key() on objects alone, so a root of another kind is skipped.
  if (auto j = ReadJson(kEffectsFile); j && j->is_object()) {
    for (auto it = j->begin(); it != j->end(); ++it)
      out.effects[it.key()] = ParseEffect(it.value());
  }
  if (auto j = ReadJson(kColorsFile)) {
    if (j->contains("stageIconActive"))
      out.stageIconActive = Col((*j)["stageIconActive"], out.stageIconActive);
    if (j->contains("stageIconNormal"))
      out.stageIconNormal = Col((*j)["stageIconNormal"], out.stageIconNormal);
    if (j->contains("background") && (*j)["background"].is_array())
      for (const auto& c : (*j)["background"])
        out.background.push_back({static_cast<int>(Num(c, "id", 0.0f)),
                                  Col(c.contains("color") ? c["color"] : json(), Color::Black())});
  }
  return ok;
}

// The lambda runs once, on the first call. The load's result is not passed on: trouble shows in
// the log and in empty lists.
const GameContent& Content() {
  static const GameContent content = [] {
    GameContent c;
    LoadGameContent(c);
    return c;
  }();
  return content;
}
