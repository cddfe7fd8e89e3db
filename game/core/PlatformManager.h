#pragma once
// One named operation per host feature: the network check, the share sheet, the
// rewarded videos, the banner and the interstitial. Each is a call of the host
// method the host is known by; a host without it does nothing (and a question
// answers no).
#include <string>

#include "game/core/NativeHelper.h"

class PlatformManager {
public:
    static bool isInternetConnection();
    // What the share sheet reports when it closes, whatever the outcome.
    static void setShareDidFinishCallBack(NativeHelper::ShareCallback callback);
    // The host receives the message first and the picture's path second. False when
    // the host has no share sheet (then no report of it closing will ever come).
    static bool share(const std::string& imagePath, const std::string& text);

    static void fetchVideoAds();
    static bool isHeyzapAvalaible();
    // Stores `callback` in the video slot, then asks the host to show a video.
    static void showVideoAds(NativeHelper::VideoCallback callback);
    static void setCallBack(NativeHelper::VideoCallback callback);

    static void showAd();
    static void hideAd();
    static void showInterstisial();
    static void preloadInterstisial();
};

// The host's method names.
namespace host_methods {
inline constexpr const char* kCheckForInternetConnection = "checkForInternetConnection";
inline constexpr const char* kShowShareImageWithText = "showShareImageWithText";
inline constexpr const char* kFetchHeyzapVideoAd = "fetchHeyzapVideoAd";
inline constexpr const char* kIsHeyzapAvailable = "isHeyzapAvailable";
inline constexpr const char* kShowHeyzapVideoAdWithCallBack = "showHeyzapVideoAdWithCallBack";
inline constexpr const char* kShowAd = "showAd";
inline constexpr const char* kHideAd = "hideAd";
inline constexpr const char* kShowInterstitial = "showInterstitial";
inline constexpr const char* kPreloadInterstitial = "preloadInterstitial";
}  // namespace host_methods
