/*
 * Gathers static helpers over the preference store, the clock, the store page and scene loading.
 * Doubles are kept in the preferences as text, so each read parses what an earlier write
 * formatted, and malformed text throws FormatError. The action timers build on that: a moment is
 * saved under a key made from the action's name, and later calls compare it with the current local
 * time in seconds.
 */
#include "shell/CUtils.h"
#include "shell/ScreenFader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberChars.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/ports/Platform.h"
#include "engine/store/SettingsStore.h"
#include "records/GameConfig.h"
#include "shell/FormatError.h"
#include "shell/Toast.h"

namespace {

constexpr const char* kRateGameKey = "rate_game";
constexpr const char* kLikePagePrefix = "like_page_";
constexpr const char* kActionTimeSuffix = "_time";
constexpr const char* kStoreDetailsUrl = "https://play.google.com/store/apps/details?id=";
constexpr float kFailureToastSeconds = 2.0f;

// The stored moment of an action "gift" is under "gift_time"; readers and writers must both come
// through here to meet at the same key.
std::string ActionKey(const std::string& action) {
  return action + kActionTimeSuffix;
}

// A package id goes into a query value; anything outside the unreserved set is escaped so an odd
// id cannot change the address.
std::string EscapeQueryValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Bytes are read as unsigned so that those above 0x7F shift to an index from 8 to 15 and not to
  // a negative one. A "/" (0x2F) becomes "%2F", and a two-byte UTF-8 character becomes two
  // escapes.
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// Saturating, so a huge or broken difference cannot overflow; NaN counts as no time passed.
int TruncateToInt32(double value) {
  // NaN has to be caught first: it fails both comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  // The cast drops the fraction towards zero, so 59.9 gives 59 and -0.5 gives 0.
  return static_cast<int>(value);
}

}  // namespace

void CUtils::SetBool(const std::string& key, bool value) {
  engine::Prefs::SetInt(key, value ? 1 : 0);
}

bool CUtils::GetBool(const std::string& key, bool defaultValue) {
  // Only a stored 1 reads as true; any other number under the key, such as 2, reads as false.
  return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void CUtils::SetDouble(const std::string& key, double value) {
  engine::Prefs::SetString(key, DoubleToString(value));
}

double CUtils::GetDouble(const std::string& key, double defaultValue) {
  // The default makes the same trip through text as a stored value. It stands in for a missing key
  // only: stored text that is blank parses to 0, and text that is no number throws.
  return StringToDouble(engine::Prefs::GetString(key, DoubleToString(defaultValue)));
}

double CUtils::GetDouble(const std::string& key) {
  return GetDouble(key, 0.0);
}

std::string CUtils::DoubleToString(double target) {
  char buffer[64];
  auto result = engine::ToChars(buffer, buffer + sizeof(buffer), target);
  return std::string(buffer, result.ptr);
}

// Blank text counts as 0, surrounding whitespace is ignored, and everything between must be one
// number: " +1.5 " gives 1.5, while "12abc" throws FormatError.
double CUtils::StringToDouble(std::string_view target) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!target.empty() && isSpace(target.front()))
    target.remove_prefix(1);
  while (!target.empty() && isSpace(target.back()))
    target.remove_suffix(1);
  if (target.empty()) return 0.0;

  // from_chars takes a minus sign but not a plus sign.
  std::string_view number = target;
  if (number.front() == '+') {
    number.remove_prefix(1);
    // A second sign is refused here, because "+-5" with its plus removed would otherwise parse as
    // -5.
    if (number.empty() || number.front() == '-' || number.front() == '+')
      throw FormatError("not a number: \"" + std::string(target) + "\"");
  }

  double value = 0.0;
  auto [end, ec] = engine::FromChars(number.data(), number.data() + number.size(), value);
  // Parsing stops at the first character that does not fit, so an end short of the text means
  // trailing junk.
  if (end != number.data() + number.size() || ec == std::errc::invalid_argument)
    throw FormatError("not a number: \"" + std::string(target) + "\"");
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone here; strtod gives the saturated answer (inf or a
    // denormal/0) for the text already known to be well formed.
    value = std::strtod(std::string(number).c_str(), nullptr);
  }
  return value;
}

void CUtils::SetRateGame() {
  engine::Prefs::SetInt(kRateGameKey, 1);
}

bool CUtils::IsGameRated() {
  return engine::Prefs::GetInt(kRateGameKey, 0) == 1;
}

void CUtils::SetLikeFbPage(const std::string& id) {
  // Each page id has its own flag: id "42" is kept under "like_page_42".
  engine::Prefs::SetInt(kLikePagePrefix + id, 1);
}

bool CUtils::IsLikedFbPage(const std::string& id) {
  return engine::Prefs::GetInt(kLikePagePrefix + id, 0) == 1;
}

void CUtils::LikeFacebookPage(const std::string& faceID) {
  const std::string url = "fb://page/" + faceID;
  if (auto error = engine::Application::OpenURL(url))
    engine::Log::Warning("LikeFacebookPage: cannot open " + url + ": " + *error);
  SetLikeFbPage(faceID);
}

void CUtils::OpenStore() {
  GameConfig* config = GameConfig::instance.Get();
  if (!config) {
    engine::Log::Warning("OpenStore: no GameConfig in the scene, so no package id to open");
    return;
  }
  OpenStore(config->androidPackageID);
}

// A failed open is both logged and shown to the player as a toast.
void CUtils::OpenStore(const std::string& id) {
  const std::string url = StorePageUrl(id);
  if (auto error = engine::Application::OpenURL(url)) {
    engine::Log::Warning("OpenStore: cannot open " + url + ": " + *error);
    Toast::ShowMessage(kStoreFailureMessage, kFailureToastSeconds);
  }
}

std::string CUtils::StorePageUrl(const std::string& id) {
  return kStoreDetailsUrl + EscapeQueryValue(id);
}

double CUtils::GetCurrentTime() {
  return engine::WallClock::NowLocalSeconds();
}

double CUtils::GetCurrentTimeInDays() {
  return GetCurrentTime() / 86400.0;
}

double CUtils::GetCurrentTimeInMills() {
  return GetCurrentTime() * 1000.0;
}

// Tells whether at least `time` whole seconds have passed since the action's stored moment. With
// `time` 60 and a stored 1000, a call at 1059.9 truncates to 59 and is refused, and one at 1060
// passes. An action with no stored moment is either available at once, with nothing stored, or
// starts its wait now and is refused. A true result never restarts the wait; the caller does that
// with SetActionTime.
bool CUtils::IsActionAvailable(const std::string& action, int time, bool availableFirstTime) {
  if (engine::Prefs::HasKey(ActionKey(action))) {
    const double now = GetCurrentTime();
    double stored = GetActionTime(action);
    // An action time ahead of now (a clock that ran ahead when it was stored) would lock the
    // action for the whole jump; it is held to now, so the wait is at most `time`.
    bool clamped = false;
    stored = engine::WallClock::ClampStoredMoment(stored, now, 0.0, &clamped);
    if (clamped) {
      engine::Log::Warning("The time stored for " + action +
                           " is ahead of the clock; the wait starts again from now");
      // The held moment is written back so that later calls count from it; otherwise each call
      // would clamp again and see no time pass until the clock caught up.
      SetActionTime(action, stored);
    }
    return TruncateToInt32(now - stored) >= time;
  }
  if (availableFirstTime) return true;
  SetActionTime(action);
  return false;
}

void CUtils::SetActionTime(const std::string& action) {
  SetActionTime(action, GetCurrentTime());
}

void CUtils::SetActionTime(const std::string& action, double time) {
  engine::Prefs::SetString(ActionKey(action), DoubleToString(time));
}

double CUtils::GetActionTime(const std::string& action) {
  return GetDouble(ActionKey(action), 0.0);
}

double CUtils::GetActionDeltaTime(const std::string& action) {
  // 0 doubles as the mark for an action never stored, since that is what GetActionTime returns
  // without a key; such an action reports no elapsed time.
  if (GetActionTime(action) == 0.0) return 0.0;
  return GetCurrentTime() - GetActionTime(action);
}

void CUtils::ShowInterstitialAd() {}

void CUtils::LoadScene(int sceneIndex, bool useScreenFader) {
  // The fader takes over the whole scene change, so the direct load below must not run as well.
  if (useScreenFader && ScreenFader::instance) {
    ScreenFader::instance->GotoScene(sceneIndex);
    return;
  }
  // Without a fader in the scene the load happens at once.
  engine::Engine::Get().LoadScene(sceneIndex);
}

void CUtils::ReloadScene(bool useScreenFader) {
  // Reloading goes to the active scene's own build index, by the same route as any other load,
  // fader included.
  LoadScene(engine::Engine::Get().ActiveScene().buildIndex(), useScreenFader);
}
