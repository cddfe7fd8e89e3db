/*
 * Translates the game's named operations into NativeHelper calls, pairing each with its host
 * method name. It keeps no state: callbacks go straight into NativeHelper's two slots. The
 * questions answer false when the host cannot be asked.
 */
#include "game/core/PlatformManager.h"

using namespace host_methods;

bool PlatformManager::isInternetConnection() { return NativeHelper::getBoolFromFunc(kCheckForInternetConnection); }

void PlatformManager::setShareDidFinishCallBack(NativeHelper::ShareCallback callback) {
    NativeHelper::setShareCallback(std::move(callback));
}

bool PlatformManager::share(const std::string& imagePath, const std::string& text) {
    // The two arguments change places here. Both are strings, so the compiler would not notice a
    // wrong order.
    return NativeHelper::callFuncStr(kShowShareImageWithText, text, imagePath);
}

void PlatformManager::fetchVideoAds() { NativeHelper::callFunc(kFetchHeyzapVideoAd); }

bool PlatformManager::isHeyzapAvalaible() { return NativeHelper::getBoolFromFunc(kIsHeyzapAvailable); }

void PlatformManager::showVideoAds(NativeHelper::VideoCallback callback) {
    NativeHelper::callFuncForHeyzapWithCallback(kShowHeyzapVideoAdWithCallBack, std::move(callback));
}

// Uses the same slot as showVideoAds, so whichever callback was set last receives the video
// reports.
void PlatformManager::setCallBack(NativeHelper::VideoCallback callback) {
    NativeHelper::setHeyzapCallback(std::move(callback));
}

void PlatformManager::showAd() { NativeHelper::callFunc(kShowAd); }

void PlatformManager::hideAd() { NativeHelper::callFunc(kHideAd); }

void PlatformManager::showInterstisial() { NativeHelper::callFunc(kShowInterstitial); }

void PlatformManager::preloadInterstisial() { NativeHelper::callFunc(kPreloadInterstitial); }
