// The notification names. Each constant's value is its own name. The ones in use are
// ViewRewardAd (payload: bool, whether the reward was earned), NotAd, UpdateMoneyText and AdLimit.
#pragma once

// Supplies the shared text keys under which NotificationCenter files and finds handlers. The
// center compares names by content as std::string, so Register, RemoveRegister and Post must be
// given equal text to meet; a constant converts from const char* on the way in. Two constants with
// equal values would share one handler list, and registering the same target under both would
// replace its first handler. Code that spells a name out instead of using the constant stops
// matching if the value here changes.
class NotificationKey {
 public:
  static constexpr const char* ChangeLanguage = "ChangeLanguage";
  static constexpr const char* UserDataReload = "UserDataReload";
  static constexpr const char* ChallengerDataReload = "ChallengerDataReload";
  static constexpr const char* LoadingGame = "LoadingGame";
  static constexpr const char* ViewFullScreenAd = "ViewFullScreenAd";
  static constexpr const char* AchievementDataReload = "AchievementDataReload";
  static constexpr const char* WXInfoReload = "WXInfoReload";
  static constexpr const char* WithdrawalConfigsDataReload = "WithdrawalConfigsDataReload";
  static constexpr const char* WithdrawalDataReload = "WithdrawalDataReload";
  static constexpr const char* WithdrawalUpstage = "WithdrawalUpstage";
  static constexpr const char* WithdrawalUpstageBatch = "WithdrawalUpstageBatch";
  static constexpr const char* WithdrawalResult = "WithdrawalResult";
  static constexpr const char* RedRainBag = "RedRainBag";
  static constexpr const char* BrainRedBag = "BrainRedBag";
  static constexpr const char* Fenhong = "Fenhong";
  static constexpr const char* UpstageToZero = "UpstageToZero";
  static constexpr const char* InitSuccess = "InitSuccess";
  static constexpr const char* AdLimit = "AdLimit";
  static constexpr const char* ViewRewardAd = "ViewRewardAd";
  static constexpr const char* UpdateMoneyText = "UpdateMoneyText";
  static constexpr const char* NotAd = "NotAd";
};
