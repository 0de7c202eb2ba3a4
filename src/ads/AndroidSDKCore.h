// The game's calls into the app's host activity, all class-level and fire-and-forget: each looks
// up the current activity (AndroidBridge), calls one method by name and reads no answer.
//
//   ShareGame()     "shareGame"     the store link of this app
//   Vibrator()      "startVibrator" the pattern {0, 100} (wait 0 ms, vibrate 100 ms), then -1 (no
//                                   repeat)
//   ComposeEmail()  "composeEmail"  CommonConfigs::EmailPath, then "Email from the " + ProductName
//   JudgePad()      "isPad"         nothing; the answer comes later to SystemCallback.IsPad
//
// The other operations are kept for the iOS side and do nothing.
#pragma once

#include <string>

class AndroidSDKCore {
 public:
  // The product name the e-mail subject names.
  static constexpr const char* ProductName = "Timber Strike";

  // The package id of this app: that of the live GameConfig, empty without one.
  static std::string PackageIdentifier();
  // The store's details page of this app (CUtils::StorePageUrl of the package id).
  static std::string StoreLink();

  // Without a live GameConfig there is no package id to link to: a warning, and no call.
  static void ShareGame();
  static void Vibrator();
  static void ComposeEmail();
  static void JudgePad();

  static void OnCopy(const std::string& str);
  static void ShowMessage(const std::string& title, const std::string& message,
                          const std::string& ok);
  static void GetUUID();
  static void GetDeviceModel();
  static void GetSystemVersion();
  static void GetBundleIdentifier();
  static void GetBundleShortVersion();
  static void GetIDFV();
  static void GetIDFA();
  static void CommentGame();
};
