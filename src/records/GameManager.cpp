/*
 * Turns static calls into reads and writes of the settings store, with score and stage held in
 * memory instead. Setters for score, stage and apples store the value first and then call a hook,
 * so a listener that reads back sees the new value. The gift moment passes through three forms:
 * local seconds in the interface, UTC in between, and file-time ticks as decimal text in the
 * store. The remaining time and the availability test both derive from that one stored moment.
 */
#include "records/GameManager.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/WallClock.h"
#include "engine/ports/Platform.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr const char* kAppleKey = "Player's Apple";
constexpr const char* kHighScoreKey = "Player's HighScore";
constexpr const char* kKnifeKey = "SelectedKnifeIndex";
constexpr const char* kSoundKey = "GameSound";
constexpr const char* kVibrationKey = "GameVibration";
constexpr const char* kReducedMotionKey = "GameReducedMotion";
constexpr const char* kGiftKey = "LastBonusTime";

// Seconds from 1601-01-01 to 1970-01-01.
constexpr long long kFileTimeEpochOffset = 11644473600LL;
// The offset is counted in seconds, so it must be added before multiplying by this and subtracted
// after dividing.
constexpr long long kTicksPerSecond = 10000000LL;

// The test matters because calling an empty std::function throws; a score set before any listener
// exists just changes the number.
void RefreshRunController() {
  if (GameManager::runStateChanged) GameManager::runStateChanged();
}

}  // namespace

void GameManager::SetScore(int value) {
  _score = value;
  RefreshRunController();
}

void GameManager::SetStage(int value) {
  _stage = value;
  RefreshRunController();
}

int GameManager::HighScore() {
  return engine::Prefs::GetInt(kHighScoreKey, 0);
}
void GameManager::SetHighScore(int value) {
  engine::Prefs::SetInt(kHighScoreKey, value);
}

int GameManager::Apple() {
  return engine::Prefs::GetInt(kAppleKey, 0);
}
void GameManager::SetApple(int value) {
  engine::Prefs::SetInt(kAppleKey, value);
  if (appleChanged) appleChanged(Apple());
}

// Spending and earning both go through SetApple, so the label hook fires for either. At a balance
// of 2147483647, adding 5 leaves the balance as it is.
void GameManager::AddApple(int delta) {
  SetApple(engine::math::SaturatingAdd(Apple(), delta));
}

int GameManager::SelectedKnifeIndex() {
  return engine::Prefs::GetInt(kKnifeKey, 0);
}
void GameManager::SetSelectedKnifeIndex(int value) {
  engine::Prefs::SetInt(kKnifeKey, value);
}

bool GameManager::Sound() {
  // An absent key counts as on, and a stored value other than 1 reads as off.
  return engine::Prefs::GetInt(kSoundKey, 1) == 1;
}
void GameManager::SetSound(bool on) {
  engine::Prefs::SetInt(kSoundKey, on ? 1 : 0);
}
bool GameManager::Vibration() {
  return engine::Prefs::GetInt(kVibrationKey, 1) == 1;
}
void GameManager::SetVibration(bool on) {
  engine::Prefs::SetInt(kVibrationKey, on ? 1 : 0);
}
bool GameManager::ReducedMotion() {
  return engine::Prefs::GetInt(kReducedMotionKey, 0) == 1;
}
void GameManager::SetReducedMotion(bool on) {
  engine::Prefs::SetInt(kReducedMotionKey, on ? 1 : 0);
}

// Local time is moved to UTC first, so the stored moment does not depend on the time zone. UTC
// second 0 becomes 11644473600 * 10000000 = 116444736000000000 ticks.
long long GameManager::LocalToFileTime(double localSeconds) {
  double utc = engine::WallClock::LocalToUtc(localSeconds);
  return static_cast<long long>(std::llround((utc + kFileTimeEpochOffset) * kTicksPerSecond));
}

double GameManager::FileTimeToLocal(long long fileTime) {
  double utc = static_cast<double>(fileTime) / kTicksPerSecond - kFileTimeEpochOffset;
  return engine::WallClock::UtcToLocal(utc);
}

double GameManager::NextGiftTime() {
  double now = engine::WallClock::NowLocalSeconds();
  // With nothing stored, the current moment takes the same path as a stored one, so a new player's
  // gift comes out due at about now.
  std::string fallback = std::to_string(LocalToFileTime(now));
  std::string text = engine::Prefs::GetString(kGiftKey, fallback);
  long long ticks = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // Both checks are needed: the error code catches text with no leading number or one too large
  // for 64 bits, and the end pointer catches trailing characters, as in "123x".
  if (ec != std::errc() || end != text.data() + text.size()) {
    // Only the gift button writes this key; a damaged value must not lock the gift away. The
    // gift reads it every second, so the damage is reported once per process.
    static bool warned = false;
    if (!warned) {
      warned = true;
      engine::Log::Warning("LastBonusTime holds \"" + text +
                           "\", not a file time; the gift is due now");
    }
    return now;
  }
  return FileTimeToLocal(ticks);
}

void GameManager::SetNextGiftTime(double localSeconds) {
  engine::Prefs::SetString(kGiftKey, std::to_string(LocalToFileTime(localSeconds)));
}

double GameManager::RemendingTimeSpanForGift() {
  return NextGiftTime() - engine::WallClock::NowLocalSeconds();
}

bool GameManager::GiftAvalible() {
  return RemendingTimeSpanForGift() <= 0.0;
}

float GameManager::ScreenHeight() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->orthographicSize * 2.0f : 0.0f;
}

float GameManager::ScreenWidth() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return 0.0f;
  // World height per pixel times the pixel width. A 10-unit view on a 1080 x 1920 screen is 10 /
  // 1920 * 1080 = 5.625 units wide.
  return ScreenHeight() / static_cast<float>(engine::Screen::height()) *
         static_cast<float>(engine::Screen::width());
}
