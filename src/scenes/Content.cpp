/*
 * Turns the five JSON files under Configs/Json into one GameContent and reports what it cannot
 * use. Fields are read through ContentFields with a fallback and, for numbers, a range; entries of
 * the wrong kind, or logs that cannot be cleared, are left out. Only a lack of usable logs or of a
 * default knife makes the content unplayable. Content and ContentPlayable share a single load,
 * made on first use, while ContentHash reads the raw texts again by itself.
 */
#include "scenes/Content.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonCheck.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "scenes/ContentFields.h"
#include "scenes/SceneTunables.h"

using namespace engine;
using nlohmann::json;

namespace {

// Resource paths carry no extension; ReportName adds ".json" for the report lines. The paths are
// also mixed into ContentHash, so renaming one changes the hash.
constexpr const char* kLogsFile = "Configs/Json/logs";
constexpr const char* kKnivesFile = "Configs/Json/knives";
constexpr const char* kAppleFile = "Configs/Json/apple";
constexpr const char* kEffectsFile = "Configs/Json/effects";
constexpr const char* kColorsFile = "Configs/Json/colors";

// What the game can play with. Wider values either hang a run (a knife that never reaches the log,
// a log no knife can hit, a stage that needs no knife) or stall a frame (a burst of millions).
constexpr float kMinRimRadiusPx = 40.0f, kMaxRimRadiusPx = 400.0f;
constexpr int kMaxKnivesPerLog = 50;
// Knives fly against gravity: at 10 units/s one falls short of the smallest log; 20 leaves a
// margin.
constexpr float kMinKnifeSpeed = 20.0f, kMaxKnifeSpeed = 200.0f;
constexpr float kMaxColliderPx = 1000.0f;
constexpr float kMinSegmentSeconds = 0.05f, kMaxSegmentSeconds = 600.0f;
constexpr float kMaxTurnDegrees = 36000.0f;
// Applied to the apples and to the knives of a level separately, so one level may list 32 of both.
constexpr size_t kMaxRimObjects = 32;  // apples or stuck knives on one log
constexpr int kMaxBurst = 500;
constexpr int kMaxBackgroundId = 1000000;
// What a file may list: past these the rest is left out with one line (a million logs would cost
// gigabytes and a stall at Play, a shop of 100,000 knives seconds at every scene).
constexpr size_t kMaxLogs = 10000;
constexpr size_t kMaxKnives = 1000;
constexpr size_t kMaxEffects = 1000;
constexpr size_t kMaxBackgrounds = 1000;
// A log whose segments all turn less than this (degrees) never moves: every knife lands in the
// same place, so no stage with it can be cleared.
constexpr float kMinTurnDegrees = 1.0f;

// The file name in report lines: "Configs/Json/logs" -> "logs.json".
std::string ReportName(const char* path) {
  // With no slash in the path, rfind gives npos and adding 1 wraps to 0, so the whole path is
  // kept.
  std::string_view p(path);
  return std::string(p.substr(p.rfind('/') + 1)) + ".json";
}

// Gives a value only for a file that exists, parses and has an object at the top; otherwise it
// logs one error. Callers can therefore look up members straight away.
std::optional<json> ReadJson(const char* path) {
  auto text = Resources::LoadText(path);
  const std::string name = ReportName(path);
  if (!text) {
    Log::Error(name + ": the file is missing");
    return std::nullopt;
  }
  std::string error;
  std::optional<json> j = ParseCheckedJson(*text, &error);
  if (!j) {
    Log::Error(name + ": " + error);
    return std::nullopt;
  }
  if (!j->is_object()) {
    Log::Error(name + ": the top level is " + JsonKind(*j) + ", expected an object");
    return std::nullopt;
  }
  return j;
}

// An array member of `obj`; empty (with a report when the member is there but not an array).
const json& ArrayOf(const json& obj, ContentFields& f, std::string_view entry, const char* key) {
  // The function returns a reference, so the empty array must outlive the call. In the other case
  // the reference points into `obj`, which the caller has to keep alive while it walks the list.
  static const json kEmpty = json::array();
  auto it = obj.find(key);
  // An absent member counts as an empty list and is not reported here; callers that need entries,
  // such as Playable for "rotation", report it themselves.
  if (it == obj.end()) return kEmpty;
  if (!it->is_array()) {
    f.Report(entry, key, JsonKind(*it) + ", expected an array");
    return kEmpty;
  }
  return *it;
}

std::string Indexed(std::string_view what, size_t i) {
  return std::string(what) + " " + std::to_string(i);
}

// How many entries of `list` are read: at most `max`, with one line when there are more.
size_t Bounded(const json& list, size_t max, ContentFields& f, std::string_view entry,
               const char* key) {
  // Works for an object as well as an array, since size() then counts members; the effects file is
  // passed whole.
  if (list.size() <= max) return list.size();
  f.Report(entry, key,
           std::to_string(list.size()) + " entries, more than " + std::to_string(max) +
               "; the rest are left out");
  return max;
}

// The widest turn (degrees) any segment of the rotation makes, as the log plays it: the turn a
// segment names is taken the shorter way round, scaled by how far its curve moves on [0, 1].
float WidestTurn(const std::vector<RotationVariation>& rotation) {
  // With a curve running from 0 to 1, z = 270 becomes -90 and counts as 90 degrees; if the curve
  // only reaches 0.5, it counts as 45. A z of 360 becomes 0, so that segment does not turn the log
  // at all.
  float widest = 0.0f;
  for (const RotationVariation& seg : rotation) {
    float turn = seg.z;
    if (turn >= 180.0f) turn -= 360.0f;
    if (turn <= -180.0f) turn += 360.0f;
    float lo = seg.curve.Evaluate(0.0f), hi = lo;
    // Samples the curve at 65 evenly spaced points instead of comparing its two ends: a curve that
    // rises to 1 and falls back to 0 still swings the log, though its ends are equal.
    for (int i = 1; i <= 64; ++i) {
      float v = seg.curve.Evaluate(static_cast<float>(i) / 64.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    widest = std::max(widest, std::fabs(turn) * (hi - lo));
  }
  return widest;
}

// Whether a run can play the log; otherwise one line for it (the caller leaves it out).
bool Playable(const LogDef& log, ContentFields& f, const std::string& entry) {
  // Tested apart from the turn check, which would also refuse an empty list (its widest turn is
  // 0), so that the report names the real cause.
  if (log.rotation.empty()) {
    f.Report(entry, "rotation",
             "no usable segment, so the log never turns and cannot be cleared; left out");
    return false;
  }
  if (!(WidestTurn(log.rotation) >= kMinTurnDegrees)) {
    f.Report(entry, "rotation",
             "no segment turns the log (each z, taken the shorter way round and scaled by its "
             "curve, is under 1 degree), so it cannot be cleared; left out");
    return false;
  }
  return true;
}

// Expects `j` to be an object; the callers check this first. The name is read before the rest so
// that later reports can quote it. The result may have an empty rotation, which is why callers
// pass it to Playable before keeping it.
LogDef ParseLog(const json& j, ContentFields& f, const std::string& where) {
  LogDef d;
  d.name = f.Text(j, where, "name", "log");
  const std::string entry = where + " \"" + d.name + "\"";
  d.sprite = f.Picture(j, entry, "sprite", "Sprites/log_wood");
  d.rimRadiusPx = f.Number(j, entry, "rimRadiusPx", 200.0f, kMinRimRadiusPx, kMaxRimRadiusPx);
  d.totalKnife = f.Int(j, entry, "totalKnife", 5, 1, kMaxKnivesPerLog);
  const json& rotation = ArrayOf(j, f, entry, "rotation");
  for (size_t i = 0; i < rotation.size(); ++i) {
    const json& r = rotation[i];
    const std::string seg = entry + ": " + Indexed("rotation", i);
    if (!r.is_object()) {
      f.Report(seg, "segment", JsonKind(r) + ", expected an object; left out");
      continue;
    }
    RotationVariation rv;
    // A segment that is an empty object is still kept, with time 1 and z 0. It adds a pause to the
    // rotation but cannot make the log playable by itself.
    rv.time = f.Number(r, seg, "time", 1.0f, kMinSegmentSeconds, kMaxSegmentSeconds);
    rv.z = f.Number(r, seg, "z", 0.0f, -kMaxTurnDegrees, kMaxTurnDegrees);
    rv.curve = f.Curve(r, seg, "curve");
    d.rotation.push_back(std::move(rv));
  }
  const json& levels = ArrayOf(j, f, entry, "levels");
  for (size_t i = 0; i < levels.size(); ++i) {
    const json& l = levels[i];
    const std::string lev = entry + ": " + Indexed("level", i);
    if (!l.is_object()) {
      f.Report(lev, "level", JsonKind(l) + ", expected an object; left out");
      continue;
    }
    LevelVariation lv;
    lv.applePosibility = f.Number(l, lev, "applePosibility", 0.5f, 0.0f, 1.0f);
    lv.AppleAngles = f.Numbers(l, lev, "apples", -3600.0f, 3600.0f, kMaxRimObjects);
    lv.KnifeAngles = f.Numbers(l, lev, "knives", -3600.0f, 3600.0f, kMaxRimObjects);
    d.levels.push_back(std::move(lv));
  }
  // Guarantees at least one level for a parsed log. The stand-by level has an apple chance of 0
  // and no listed apples or knives.
  if (d.levels.empty()) d.levels.push_back(LevelVariation{0.0f, {}, {}});
  return d;
}

// Returns a knife with exactly two colliders, whatever the list holds. Like ParseLog, it needs an
// object and reads the name first for the reports.
KnifeDef ParseKnife(const json& j, ContentFields& f, const std::string& where) {
  KnifeDef k;
  k.name = f.Text(j, where, "name", "Knife");
  const std::string entry = where + " \"" + k.name + "\"";
  k.sprite = f.Picture(j, entry, "sprite", "Sprites/knife_default");
  k.speed = f.Number(j, entry, "speed", 40.0f, kMinKnifeSpeed, kMaxKnifeSpeed);
  const json& colliders = ArrayOf(j, f, entry, "colliders");
  // Counts colliders kept, not entries read: a wrong entry takes no place, so a list of a number
  // followed by two objects yields both objects.
  for (size_t i = 0; i < colliders.size() && k.colliders.size() < 2; ++i) {
    const json& c = colliders[i];
    const std::string col = entry + ": " + Indexed("collider", i);
    if (!c.is_object()) {
      f.Report(col, "collider", JsonKind(c) + ", expected an object; left out");
      continue;
    }
    k.colliders.push_back({f.Pair(c, col, "sizePx", {40.0f, 140.0f}, 1.0f, kMaxColliderPx),
                           f.Pair(c, col, "offsetPx", {}, -kMaxColliderPx, kMaxColliderPx)});
  }
  if (colliders.size() > 2) f.Report(entry, "colliders", "more than two; the rest are left out");
  // Fills the missing places: with one collider listed, the second becomes 40 x 120 at offset 0,
  // and with none both do.
  while (k.colliders.size() < 2)
    k.colliders.push_back({{40.0f, 120.0f}, {0.0f, 0.0f}});
  return k;
}

// Most fallbacks are the values a new ParticleSettings already holds, so changing the defaults of
// that struct also changes effects whose file entry leaves those fields out.
ParticleSettings ParseEffect(const json& j, ContentFields& f, const std::string& entry) {
  ParticleSettings s;
  s.sprite = f.Picture(j, entry, "sprite", "");
  s.burstCount = f.Int(j, entry, "burstCount", 10, 0, kMaxBurst);
  s.lifetime = f.Pair(j, entry, "lifetime", s.lifetime, 0.0f, 60.0f);
  s.speed = f.Pair(j, entry, "speed", s.speed, -1000.0f, 1000.0f);
  s.spreadDegrees = f.Number(j, entry, "spreadDegrees", s.spreadDegrees, 0.0f, 360.0f);
  s.direction = f.Number(j, entry, "direction", s.direction, -3600.0f, 3600.0f);
  s.gravity = f.Number(j, entry, "gravity", s.gravity, -1000.0f, 1000.0f);
  s.startSize = f.Pair(j, entry, "startSize", s.startSize, 0.0f, 100.0f);
  s.spin = f.Pair(j, entry, "spin", s.spin, -100000.0f, 100000.0f);
  s.startColor = f.Colour(j, entry, "startColor", s.startColor);
  s.endColor = f.Colour(j, entry, "endColor", s.endColor);
  s.fadeOut = f.Bool(j, entry, "fadeOut", s.fadeOut);
  s.sortingOrder = f.Int(j, entry, "sortingOrder", tunables::kOrderEffects, -32768, 32767);
  // This and the next setting are fixed here for all effects and cannot be changed from the file.
  s.playOnAwake = false;
  s.destroyWhenDone = true;
  return s;
}

}  // namespace

const GameClips& GameClips::Get() {
  // The clips are made on the first call and shared from then on. They are matched to the fields
  // of GameClips by position, so a new clip must go in at the same place in both.
  static const GameClips clips{
      MakeAudioClip("throw", 0.25f),      MakeAudioClip("wood_hit", 0.3f),
      MakeAudioClip("last_hit", 0.6f),    MakeAudioClip("knife_hit", 0.5f),
      MakeAudioClip("apple_hit", 0.35f),  MakeAudioClip("button", 0.12f),
      MakeAudioClip("tick", 1.0f),        MakeAudioClip("boss_start", 1.6f),
      MakeAudioClip("boss_end", 1.6f),    MakeAudioClip("unlock", 0.9f),
      MakeAudioClip("gift", 1.2f),        MakeAudioClip("music_home", 96.0f),
      MakeAudioClip("music_run", 97.5f),  MakeAudioClip("music_boss", 96.0f),
      MakeAudioClip("achievement", 1.0f),
  };
  return clips;
}

// Appends to the lists in `out`, so it should be given a fresh GameContent. A fatal problem sets
// the result to false but does not stop the load, so one start reports the problems of all five
// files.
bool LoadGameContent(GameContent& out) {
  bool ok = true;
  ContentFields logsFile(ReportName(kLogsFile));
  if (auto j = ReadJson(kLogsFile)) {
    const json& logs = ArrayOf(*j, logsFile, "logs", "logs");
    const size_t logCount = Bounded(logs, kMaxLogs, logsFile, "logs", "logs");
    // The limit counts entries read, not logs kept: entries that are left out use up part of it.
    for (size_t i = 0; i < logCount; ++i) {
      if (!logs[i].is_object()) {
        logsFile.Report(Indexed("log", i), "log",
                        JsonKind(logs[i]) + ", expected an object; left out");
        continue;
      }
      LogDef log = ParseLog(logs[i], logsFile, Indexed("log", i));
      if (Playable(log, logsFile, Indexed("log", i) + " \"" + log.name + "\""))
        out.logs.push_back(std::move(log));
    }
    // Bosses sit in the same file as the logs and share their limit. Having none is allowed and
    // does not affect the result.
    const json& bosses = ArrayOf(*j, logsFile, "bosses", "bosses");
    const size_t bossCount = Bounded(bosses, kMaxLogs, logsFile, "bosses", "bosses");
    for (size_t i = 0; i < bossCount; ++i) {
      const json& b = bosses[i];
      const std::string entry = Indexed("boss", i);
      if (!b.is_object()) {
        logsFile.Report(entry, "boss", JsonKind(b) + ", expected an object; left out");
        continue;
      }
      BossDef boss;
      boss.name = logsFile.Text(b, entry, "name", "Boss");
      auto log = b.find("log");
      // A boss is only usable with its own log, which goes through the same parsing and the same
      // Playable test as an ordinary one; if either fails, the whole boss is dropped.
      if (log == b.end() || !log->is_object()) {
        logsFile.Report(entry, "log",
                        log == b.end() ? "missing; left out"
                                       : JsonKind(*log) + ", expected an object; left out");
        continue;
      }
      boss.log = ParseLog(*log, logsFile, entry + ": log");
      if (!Playable(boss.log, logsFile, entry + ": log \"" + boss.log.name + "\"")) continue;
      out.bosses.push_back(std::move(boss));
    }
  }
  if (out.logs.empty()) {
    logsFile.ReportFatal("logs", "logs", "no usable log; the game cannot start a run");
    ok = false;
  }

  ContentFields knivesFile(ReportName(kKnivesFile));
  auto knives = ReadJson(kKnivesFile);
  // Points into `knives`, which therefore stays in scope, unchanged, until the default knife is
  // parsed; the shop list is then read from the same document.
  const json* defaultKnife = nullptr;
  if (knives)
    if (auto it = knives->find("default"); it != knives->end() && it->is_object())
      defaultKnife = &*it;
  if (defaultKnife) {
    out.defaultKnife = ParseKnife(*defaultKnife, knivesFile, "default");
  } else {
    // Parsing an empty object gives a complete knife made of fallbacks (speed 40, two 40 x 120
    // colliders), so out.defaultKnife is usable by other code even though the load fails.
    out.defaultKnife = ParseKnife(json::object(), knivesFile, "default");
    knivesFile.ReportFatal("default", "default",
                           knives ? "missing or not an object; the game has no knife to throw"
                                  : "no usable knives file; the game has no knife to throw");
    ok = false;
  }
  if (knives) {
    const json& shop = ArrayOf(*knives, knivesFile, "shop", "shop");
    const size_t shopCount = Bounded(shop, kMaxKnives, knivesFile, "shop", "shop");
    for (size_t i = 0; i < shopCount; ++i) {
      if (!shop[i].is_object()) {
        knivesFile.Report(Indexed("shop knife", i), "knife",
                          JsonKind(shop[i]) + ", expected an object; left out");
        continue;
      }
      out.shopKnives.push_back(ParseKnife(shop[i], knivesFile, Indexed("shop knife", i)));
    }
  }

  ContentFields effectsFile(ReportName(kEffectsFile));
  if (auto j = ReadJson(kEffectsFile)) {
    const size_t effectCount = Bounded(*j, kMaxEffects, effectsFile, "effects", "effects");
    size_t read = 0;
    // The file is one object keyed by effect name. The JSON library keeps keys sorted, so past the
    // limit it is the last names in that order that are dropped, not the last in the file.
    for (auto it = j->begin(); it != j->end() && read < effectCount; ++it, ++read) {
      if (!it.value().is_object()) {
        effectsFile.Report(it.key(), "effect",
                           JsonKind(it.value()) + ", expected an object; left out");
        continue;
      }
      out.effects[it.key()] = ParseEffect(it.value(), effectsFile, it.key());
    }
  }

  // Must come after the effects: the splat is looked up in out.effects, and read earlier any name
  // would be reported as unknown. An unknown name is reported but kept, and does not fail the
  // load.
  ContentFields appleFile(ReportName(kAppleFile));
  if (auto j = ReadJson(kAppleFile)) {
    out.apple.sprite = appleFile.Picture(*j, "apple", "sprite", out.apple.sprite);
    out.apple.radiusPx =
        appleFile.Number(*j, "apple", "radiusPx", out.apple.radiusPx, 1.0f, 400.0f);
    out.apple.splat = appleFile.Text(*j, "apple", "splat", out.apple.splat);
    if (!out.effects.count(out.apple.splat))
      appleFile.Report("apple", "splat", "no effect \"" + out.apple.splat + "\" in effects.json");
  }

  ContentFields colorsFile(ReportName(kColorsFile));
  if (auto j = ReadJson(kColorsFile)) {
    // The current value of each field is its fallback, so a missing or unreadable file leaves the
    // defaults of GameContent in place.
    out.stageIconActive = colorsFile.Colour(*j, "colors", "stageIconActive", out.stageIconActive);
    out.stageIconNormal = colorsFile.Colour(*j, "colors", "stageIconNormal", out.stageIconNormal);
    const json& background = ArrayOf(*j, colorsFile, "background", "background");
    const size_t backgroundCount =
        Bounded(background, kMaxBackgrounds, colorsFile, "background", "background");
    for (size_t i = 0; i < backgroundCount; ++i) {
      const json& c = background[i];
      const std::string entry = Indexed("background", i);
      if (!c.is_object()) {
        colorsFile.Report(entry, "background", JsonKind(c) + ", expected an object; left out");
        continue;
      }
      // Entries keep the file's order, and ids are not checked for duplicates. The first entry
      // matters most, as MakeBackground starts with its colour.
      out.background.push_back({colorsFile.Int(c, entry, "id", 0, 0, kMaxBackgroundId),
                                colorsFile.Colour(c, entry, "color", Color::Black())});
    }
  }
  return ok;
}

namespace {

// Keeps the content together with the verdict of the load that produced it, so the two cannot
// disagree.
struct LoadedContent {
  GameContent content;
  bool playable = false;
};

// A static local is initialised once, on the first call, even if several threads arrive together.
// The files are thus read and reported a single time, and references into the content stay valid
// until the process ends.
const LoadedContent& Loaded() {
  static const LoadedContent loaded = [] {
    LoadedContent l;
    l.playable = LoadGameContent(l.content);
    return l;
  }();
  return loaded;
}

}  // namespace

// Returns whatever was loaded, even when it cannot support a run; ask ContentPlayable before
// starting one, since the list of logs may be empty.
const GameContent& Content() {
  return Loaded().content;
}

bool ContentPlayable() {
  return Loaded().playable;
}

// The order of `files` is part of the result: the same files in another order give another hash.
std::string ContentHashOf(const std::vector<std::pair<std::string, std::string>>& files) {
  // FNV-1a, 64 bits, over each file's name and text (a missing file counts as its name alone).
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](std::string_view bytes) {
    // The bytes are taken as unsigned: a negative char would be sign-extended and flip the upper
    // bits of the hash, giving different results between platforms.
    for (unsigned char c : bytes) {
      h ^= c;
      h *= 0x100000001b3ull;
    }
    // Closes each string with a byte that UTF-8 text never contains, so the pairs "ab", "c" and
    // "a", "bc" hash differently although their joined bytes are equal.
    h ^= 0xff;
    h *= 0x100000001b3ull;
  };
  for (const auto& [name, text] : files) {
    mix(name);
    mix(text);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  // Writes the lowest four bits first, from the right end, and keeps leading zeros: a value of
  // 0x2f gives fourteen zeros and then "2f".
  for (int i = 15; i >= 0; --i, h >>= 4)
    out[static_cast<size_t>(i)] = kHex[h & 15];
  return out;
}

// Computed once, from the raw text: a change of spacing alters it even if the parsed content is
// the same, while a change to the limits or fallbacks in the code does not.
const std::string& ContentHash() {
  static const std::string hash = [] {
    std::vector<std::pair<std::string, std::string>> files;
    // A file that cannot be loaded is passed on as empty text, so it hashes the same as an empty
    // file. Adding or reordering paths here changes the hash for unchanged content.
    for (const char* path : {kLogsFile, kKnivesFile, kAppleFile, kEffectsFile, kColorsFile})
      files.emplace_back(path, Resources::LoadText(path).value_or(std::string()));
    return ContentHashOf(files);
  }();
  return hash;
}
