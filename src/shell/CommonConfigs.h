// Configuration constants: ad-network and analytics identifiers, the support address and links.
// The identifiers of this desktop build are placeholders that name no real account; the iOS ones
// are empty on purpose.
#pragma once

class CommonConfigs {
 public:
  // First ad network, Android.
  static constexpr const char* Admob_Android_AppId = "desktop-timberstrike";
  static constexpr const char* Admob_Android_RewardViedio = "desktop-timberstrike-rewarded";
  static constexpr const char* Admob_Android_Interstitial = "desktop-timberstrike-interstitial";
  static constexpr const char* Admob_Android_Banner = "desktop-timberstrike-banner";
  // First ad network, iOS.
  static constexpr const char* Admob_IOS_AppId = "";
  static constexpr const char* Admob_IOS_RewardViedio = "";
  static constexpr const char* Admob_IOS_Interstitial = "";
  static constexpr const char* Admob_IOS_Banner = "";

  // Analytics channels and application keys (the Android key is 24 hexadecimal digits).
  static constexpr const char* Umeng_Android_ChannelId = "GOOGLE PLAY";
  static constexpr const char* Umeng_IOS_ChannelId = "APP STORE";
  static constexpr const char* Umeng_Android_Key = "000000000000000000000000";
  static constexpr const char* Umeng_IOS_Key = "";

  // Analytics event ids.
  static constexpr const char* Umeng_Statistical_Test = "0";
  static constexpr const char* Umeng_Statistical_Admob_Interstitial = "1";
  static constexpr const char* Umeng_Statistical_Admob_RewardedAd = "2";
  static constexpr const char* Umeng_Statistical_MiniGame_ViewAdPlay = "3";
  static constexpr const char* Umeng_Statistical_MiniGame_Unlock = "4";
  static constexpr const char* Umeng_Statistical_Tip = "5";
  static constexpr const char* Umeng_Statistical_ClickMiniGame = "6";
  static constexpr const char* Umeng_Statistical_Again = "7";
  static constexpr const char* Umeng_Statistical_PlayMiniGame = "8";
  static constexpr const char* Umeng_Statistical_AddTime = "9";

  // The recipient of the compose-e-mail action.
  static constexpr const char* EmailPath = "support@timberstrike.example";
  // More games by the maker.
  static constexpr const char* MoreGame_Android_Url = "https://timberstrike.example/more-games";
  static constexpr const char* MoreGame_IOS_Url = "https://timberstrike.example/more-games/ios";

  // Second ad network: the game id (a short string of digits) and the placements.
  static constexpr const char* VideoAdsAppId = "0000000";
  static constexpr const char* VideoAdsRewardId = "rewardedVideo";
  static constexpr const char* VideoAdsInterstitialId = "video";
};
