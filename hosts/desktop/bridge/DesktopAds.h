#pragma once
// The desktop's answer to the phone's video ad network. Videos load a moment after
// they are asked for (never offline); one plays as a short bonus screen counting down
// to its reward that takes every touch, then is reported watched, exactly once, and
// the next one starts loading. Every change of availability is reported with state 5.
// A desktop has no ads: the banner and the interstitial are only logged, unless the
// run asks for stand-ins (--ad-stand-ins, to test those flows): then they are
// labelled placeholders drawn over the game that take no touches, the interstitial
// going away by itself, and the video is labelled as the phone's. Reports reach the
// game on the main thread, from the engine's scheduler.
#include "engine/core/EventListener.h"
#include "engine/core/RefPtr.h"
#include "hosts/desktop/bridge/AdPlaceholders.h"
#include "hosts/desktop/bridge/HostOverlays.h"

namespace desktop {

struct AdTimings {
    float videoLoadSeconds = 1.0f;
    int videoSeconds = 3;
    float interstitialSeconds = 2.5f;
};

class DesktopAds {
public:
    // The name the desktop's video reports carry.
    static constexpr const char* kVideoName = "desktop_video";

    DesktopAds(bool online, AdTimings timings, bool standIns = false);
    ~DesktopAds();
    DesktopAds(const DesktopAds&) = delete;
    DesktopAds& operator=(const DesktopAds&) = delete;

    void fetchVideo();
    bool isVideoAvailable() const { return videoReady_; }
    // Plays the loaded video; without one, nothing plays and nothing is reported.
    void showVideo();
    bool isVideoPlaying() const { return video_ != nullptr; }

    void showBanner();
    void hideBanner();
    bool isBannerShown() const { return banner_ != nullptr; }

    void preloadInterstitial();
    void showInterstitial();
    bool isInterstitialShown() const { return interstitial_ != nullptr; }

    const HostOverlays& overlays() const { return overlays_; }

private:
    void videoLoaded();
    void tickVideo(float dt);
    void finishVideo();
    void hideInterstitial();

    bool online_;
    AdTimings timings_;
    bool standIns_;
    HostOverlays overlays_;
    bool videoReady_ = false;
    bool videoLoading_ = false;
    float videoSecondsLeft_ = 0;
    engine::RefPtr<VideoCountdown> video_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> videoTouches_;
    engine::RefPtr<engine::Node> banner_;
    engine::RefPtr<engine::Node> interstitial_;
};

}  // namespace desktop
