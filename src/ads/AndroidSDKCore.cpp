/*
 * Wraps activity methods by name, building each argument list in the exact types handed to the
 * bridge. The package id feeds the store link, which in turn feeds sharing.
 */
#include "ads/AndroidSDKCore.h"

#include <cstdint>
#include <vector>

#include "ads/AndroidBridge.h"
#include "engine/core/Log.h"
#include "records/GameConfig.h"
#include "shell/CUtils.h"
#include "shell/CommonConfigs.h"

std::string AndroidSDKCore::PackageIdentifier() {
  // Read on each call, so the id follows whichever GameConfig is live.
  const GameConfig* config = GameConfig::instance.Get();
  return config ? config->androidPackageID : std::string();
}

std::string AndroidSDKCore::StoreLink() {
  return CUtils::StorePageUrl(PackageIdentifier());
}

void AndroidSDKCore::ShareGame() {
  if (!GameConfig::instance) {
    engine::Log::Warning("ShareGame: no GameConfig in the scene, so no package id to link to");
    return;
  }
  ads::AndroidBridge::Call("shareGame", StoreLink());
}

void AndroidSDKCore::Vibrator() {
  // The types are spelled out because the bridge forwards arguments as given: a 64-bit list, then
  // a 32-bit integer.
  ads::AndroidBridge::Call("startVibrator", std::vector<int64_t>{0, 100}, int32_t{-1});
}

void AndroidSDKCore::ComposeEmail() {
  // Made a std::string first, so the activity gets text and the `+` below joins strings.
  ads::AndroidBridge::Call("composeEmail", std::string(CommonConfigs::EmailPath),
                           std::string("Email from the ") + ProductName);
}

void AndroidSDKCore::JudgePad() {
  ads::AndroidBridge::Call("isPad");
}

void AndroidSDKCore::OnCopy(const std::string&) {}
void AndroidSDKCore::ShowMessage(const std::string&, const std::string&, const std::string&) {}
void AndroidSDKCore::GetUUID() {}
void AndroidSDKCore::GetDeviceModel() {}
void AndroidSDKCore::GetSystemVersion() {}
void AndroidSDKCore::GetBundleIdentifier() {}
void AndroidSDKCore::GetBundleShortVersion() {}
void AndroidSDKCore::GetIDFV() {}
void AndroidSDKCore::GetIDFA() {}
void AndroidSDKCore::CommentGame() {}
