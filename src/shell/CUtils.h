// Typed values over the settings store, timers of named actions that survive restarts, the store
// page and scene loading. Class-level operations only; main thread.
//
// Times are seconds of local wall-clock time since 1970-01-01 00:00:00, read without time-zone
// conversion (engine::WallClock), so they jump when the device's clock or zone changes.
//
// Doubles are stored as lossless decimal text (DoubleToString) and read back with StringToDouble:
// an empty stored text reads as 0, a text that is not a number raises FormatError to the caller.
#pragma once

#include <cstddef>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "shell/FormatError.h"

class CUtils {
 public:
  // Booleans are stored as 1 / 0 and read as true only when the value is exactly 1.
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);

  static void SetDouble(const std::string& key, double value);
  // Reads the text under key (defaultValue written as text when absent) through StringToDouble.
  static double GetDouble(const std::string& key, double defaultValue);
  static double GetDouble(const std::string& key);

  // The shortest decimal text that parses back to exactly `target` ("0.1", "1e+20", "inf").
  static std::string DoubleToString(double target);
  // 0 for an empty text; else a decimal number, optionally signed and surrounded by spaces.
  // Raises FormatError when the text is not a number. Out-of-range values give infinity (or 0).
  static double StringToDouble(std::string_view target);

  // The game-rated flag, "rate_game".
  static void SetRateGame();
  static bool IsGameRated();
  // Whether the player was sent to a social page, "like_page_" + id.
  static void SetLikeFbPage(const std::string& id);
  static bool IsLikedFbPage(const std::string& id);
  // Opens "fb://page/" + faceID (a warning when it cannot), then marks the page liked.
  static void LikeFacebookPage(const std::string& faceID);

  // What the player is told when the store page cannot be opened.
  static constexpr const char* kStoreFailureMessage = "Could not open the store page";

  // Opens the store's details page of this game (the package id of the live GameConfig). Without
  // a live GameConfig it logs a warning and opens nothing.
  static void OpenStore();
  // Opens the store's details page of the given package id. When the device cannot open it (no
  // program for links, or it failed), one warning line with the reason goes to the log and the
  // toast shows kStoreFailureMessage.
  static void OpenStore(const std::string& id);
  // The store's details page of a package id (percent-encoded into the query).
  static std::string StorePageUrl(const std::string& id);

  static double GetCurrentTime();         // seconds, with fraction
  static double GetCurrentTimeInDays();   // days, with fraction
  static double GetCurrentTimeInMills();  // milliseconds

  // An element at an index drawn uniformly through engine::Random. Raises std::invalid_argument
  // for an empty range.
  template <std::ranges::random_access_range R>
  static std::ranges::range_value_t<R> GetRandom(const R& arr) {
    const auto size = std::ranges::size(arr);
    if (size == 0) throw std::invalid_argument("GetRandom: the array is empty");
    const int index = engine::Random::Range(0, static_cast<int>(size));
    return std::ranges::begin(arr)[static_cast<std::ptrdiff_t>(index)];
  }

  // Whether at least `time` whole seconds have passed since the action's stored time. With no
  // stored time: true when availableFirstTime (nothing is stored), else the current time is
  // stored and the answer is false, so the first query starts the wait. A stored time ahead of
  // the clock is held to now (one warning, stored again): the wait is never longer than `time`.
  static bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime);
  // Stores the current time (or `time`) under action + "_time".
  static void SetActionTime(const std::string& action);
  static void SetActionTime(const std::string& action, double time);
  // The stored time of the action, 0 when none.
  static double GetActionTime(const std::string& action);
  // Seconds since the action's stored time; 0 when its stored time is 0 or absent.
  static double GetActionDeltaTime(const std::string& action);

  // Interstitials are not shown from here; does nothing.
  static void ShowInterstitialAd();

  // Loads the scene with this build index, replacing the current one: through the live scene
  // fader (fade out, load, fade in) when asked and there is one, else at the end of the frame.
  static void LoadScene(int sceneIndex, bool useScreenFader);
  // LoadScene with the build index of the scene now shown.
  static void ReloadScene(bool useScreenFader);
};
