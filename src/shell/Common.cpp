/*
 * Builds clock texts and picture objects, and holds the values shared across the class. Shared()
 * creates those values once and returns the same object afterwards, so a change made through its
 * reference, or through GetMiniGameNames, is seen by later callers. GetTimeStamp takes its clock
 * from CUtils and rounds it here.
 */
#include "shell/Common.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ports/Platform.h"
#include "engine/ui/UI.h"
#include "shell/CUtils.h"

namespace {

std::string PadField(int value) {
  return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

// Written out rather than left to the floating-point rounding mode, which a library could change.
int64_t RoundHalfToEven(double value) {
  double whole = std::floor(value);
  double rest = value - whole;
  // 2.5 stays 2, since 2 is even, and 3.5 becomes 4. Negative input works the same way: -2.5 gives
  // whole -3 and rest 0.5, then -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<int64_t>(whole);
}

}  // namespace

Common::SharedFields& Common::Shared() {
  static SharedFields fields = [] {
    SharedFields f;
    f.centerPos = {static_cast<float>(engine::Screen::width()) * 0.5f,
                   static_cast<float>(engine::Screen::height()) * 0.5f};
    return f;
  }();
  return fields;
}

int64_t Common::GetTimeStamp() {
  return RoundHalfToEven(CUtils::GetCurrentTime());
}

std::string Common::FormatTime(int totalSeconds) {
  int hours = totalSeconds / 3600;
  int minutes = (totalSeconds - 3600 * hours) / 60;
  int seconds = totalSeconds - 3600 * hours - 60 * minutes;
  return PadField(hours) + ":" + PadField(minutes) + ":" + PadField(seconds);
}

std::string Common::FormatTwoTime(int totalSeconds) {
  int minutes = totalSeconds / 60;
  // What remains after the minutes are taken out. A negative total leaves a sign in both fields:
  // -75 gives -1 and -15, written "0-1:0-15".
  int seconds = totalSeconds - 60 * minutes;
  return PadField(minutes) + ":" + PadField(seconds);
}

std::string Common::FormatDayTime(int totalSeconds) {
  int days = totalSeconds / 86400;
  // Whole hours of the total less those already in the days: 90061 gives 25 - 24 = 1.
  int hours = totalSeconds / 3600 - 24 * days;
  int minutes = (totalSeconds - 3600 * hours - 86400 * days) / 60;
  int seconds = totalSeconds - 3600 * hours - 60 * minutes - 86400 * days;
  return PadField(days) + ":" + PadField(hours) + ":" + PadField(minutes) + ":" + PadField(seconds);
}

std::string Common::GetPriseString() {
  // The table has a fixed ten entries, so GetRandom's empty-range exception cannot arise.
  return CUtils::GetRandom(Shared().praiseString);
}

std::array<std::string, 7>& Common::GetMiniGameNames() {
  return Shared().miniGameName;
}

engine::GameObject* Common::GetObjectGO(const std::string& type) {
  const std::string picture = "Object/" + type;
  auto* go = engine::GameObject::Create("object-" + type);
  auto* rect = go->AddComponent<engine::UIRect>();
  auto* image = go->AddComponent<engine::Image>();
  image->picture = picture;
  if (auto size = engine::Resources::LoadPictureSize(picture)) {
    rect->sizeDelta = {static_cast<float>(size->width), static_cast<float>(size->height)};
  } else {
    // The object is still returned, so callers need no null check for a missing picture.
    rect->sizeDelta = {0.0f, 0.0f};
    engine::Log::Warning("GetObjectGO: no picture \"" + picture + "\" with a size");
  }
  return go;
}

bool Common::IsInternetConnection() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
