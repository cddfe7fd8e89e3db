#include "hosts/desktop/bridge/DesktopAds.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "game/core/NativeHelper.h"
#include "game/widgets/ScreenStack.h"

namespace desktop {
namespace {

// Each timer is told apart by its key together with `this`; `finishVideo` needs the same key to
// stop the ticking.
constexpr const char* kVideoLoadKey = "desktop_ads_video_load";
constexpr const char* kVideoKey = "desktop_ads_video";
constexpr const char* kInterstitialKey = "desktop_ads_interstitial";
// Ahead of every listener of the game.
constexpr int kVideoTouchPriority = -10000;

engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }

// State 5 is sent when a video has loaded and again once one is spent; state 0 is sent when it was
// watched to the end.
void reportVideo(int state) { NativeHelper::heyzapVideoCompleted(DesktopAds::kVideoName, state); }

}  // namespace

DesktopAds::DesktopAds(bool online, AdTimings timings, bool standIns)
    : online_(online), timings_(timings), standIns_(standIns) {}

DesktopAds::~DesktopAds() {
    // A timer still pending would call into a destroyed object. The listener exists only while a
    // video plays, and left behind it would go on taking every touch.
    scheduler().unscheduleAllForTarget(this);
    if (videoTouches_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(videoTouches_.get());
}

void DesktopAds::fetchVideo() {
    if (!online_) {
        engine::logInfo("Desktop ads: no video fetched while offline");
        return;
    }
    // At most one video is loaded ahead, so repeated requests start no second timer.
    if (videoReady_ || videoLoading_) return;
    engine::logInfo("Desktop ads: fetching a rewarded video");
    videoLoading_ = true;
    // No repeats and a delay of `videoLoadSeconds`: it fires once.
    scheduler().schedule([this](float) { videoLoaded(); }, this, kVideoLoadKey, 0, 0, timings_.videoLoadSeconds, false);
}

void DesktopAds::videoLoaded() {
    videoLoading_ = false;
    videoReady_ = true;
    reportVideo(5);
}

void DesktopAds::showVideo() {
    // `videoReady_` alone is not enough: `fetchVideo` may load the next video while one is
    // playing, and `video_` keeps that one from starting on top.
    if (!videoReady_ || video_) {
        engine::logInfo("Desktop ads: no rewarded video ready to show");
        return;
    }
    engine::logInfo("Desktop ads: playing a rewarded video (%d s)", timings_.videoSeconds);
    // The video is used up as it starts, not as it ends, so the next can be fetched meanwhile.
    videoReady_ = false;
    videoSecondsLeft_ = static_cast<float>(timings_.videoSeconds);
    video_ = VideoCountdown::create(timings_.videoSeconds, standIns_);
    overlays_.show(video_.get());
    // Nor does the back key: it waits for the end, as the touches do.
    if (ScreenStack* screens = ScreenStack::ofRunningScene()) screens->push(video_.get(), nullptr);

    // A video on a phone covers the game: no touch reaches it until the video ends.
    videoTouches_ = engine::EventListenerTouchOneByOne::create();
    videoTouches_->setSwallowTouches(true);
    // Returning true claims the touch; only a claimed touch is swallowed.
    videoTouches_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(videoTouches_.get(),
                                                                                             kVideoTouchPriority);
    // With an interval of 0 it ticks every frame, until `finishVideo` unschedules it.
    scheduler().schedule([this](float dt) { tickVideo(dt); }, this, kVideoKey, 0, engine::Scheduler::REPEAT_FOREVER, 0,
                         false);
}

void DesktopAds::tickVideo(float dt) {
    videoSecondsLeft_ -= dt;
    if (videoSecondsLeft_ > 0) {
        // Rounding up shows 3 with 2.3 s left and 1 with 0.4 s left, so the countdown does not
        // show 0 while the video still runs.
        video_->setSecondsLeft(static_cast<int>(std::ceil(videoSecondsLeft_)));
        return;
    }
    finishVideo();
}

void DesktopAds::finishVideo() {
    // The ticking stops first, because `tickVideo` uses `video_` without checking it.
    scheduler().unschedule(kVideoKey, this);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(videoTouches_.get());
    videoTouches_ = nullptr;
    // The overlay is taken down while `video_` still points to it. Both are cleared before the
    // reports below, so game code they reach finds no video playing.
    overlays_.remove(video_.get());
    video_ = nullptr;
    engine::logInfo("Desktop ads: rewarded video watched");
    reportVideo(0);
    // The watched video is spent: the availability changed, and the next one loads.
    reportVideo(5);
    // Does nothing if another video was already loaded or started loading during this one.
    fetchVideo();
}

void DesktopAds::showBanner() {
    if (!online_) {
        engine::logInfo("Desktop ads: no banner while offline");
        return;
    }
    if (!standIns_) {
        engine::logInfo("Desktop ads: a banner asked for; the desktop shows none");
        return;
    }
    // A repeated request keeps the banner that is up; a second one would leave the first without a
    // pointer to remove it by.
    if (banner_) return;
    engine::logInfo("Desktop ads: banner shown");
    banner_ = createBannerPlaceholder();
    overlays_.show(banner_.get());
}

void DesktopAds::hideBanner() {
    if (!banner_) return;
    engine::logInfo("Desktop ads: banner hidden");
    overlays_.remove(banner_.get());
    banner_ = nullptr;
}

// Only logs: `showInterstitial` builds its card on demand and does not depend on this call.
void DesktopAds::preloadInterstitial() {
    engine::logInfo(online_ ? "Desktop ads: interstitial preloaded"
                            : "Desktop ads: no interstitial preloaded while offline");
}

void DesktopAds::showInterstitial() {
    if (!online_) {
        engine::logInfo("Desktop ads: no interstitial while offline");
        return;
    }
    if (!standIns_) {
        engine::logInfo("Desktop ads: an interstitial asked for; the desktop shows none");
        return;
    }
    engine::logInfo("Desktop ads: interstitial shown");
    // A request while a card is up reuses that card instead of stacking another.
    if (!interstitial_) {
        interstitial_ = createInterstitialPlaceholder();
        overlays_.show(interstitial_.get());
    }
    scheduler().schedule([this](float) { hideInterstitial(); }, this, kInterstitialKey, 0, 0,
                         timings_.interstitialSeconds, false);
}

// Clearing the pointer lets the next `showInterstitial` build a new card.
void DesktopAds::hideInterstitial() {
    overlays_.remove(interstitial_.get());
    interstitial_ = nullptr;
}

}  // namespace desktop
