/*
 * Passes the game's ad requests to PlatformManager and turns the host's video reports into sound
 * changes and delegate calls. A request and its report are linked only through currentVideoType:
 * fetching or showing sets it, and the report that arrives later is passed to the delegate with
 * whatever it holds then. videoPlaying_ keeps a fetch from changing it between the start of a
 * video and its end report. Banners and interstitials keep no state here.
 */
#include "game/core/AdManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Singletons.h"
#include "game/core/NativeHelper.h"
#include "game/core/PlatformManager.h"
#include "game/core/Progress.h"

namespace {

// A function-local static that can be emptied, so that resetForTests() can drop the manager and
// the next getInstance() builds another.
std::shared_ptr<AdManager>& sharedManager() {
    static std::shared_ptr<AdManager> manager;
    return manager;
}

// The callback the host's video reports reach. It holds the manager weakly: the
// manager lives for the process, and a test that forgets it must not keep it.
NativeHelper::VideoCallback reportsTo(const std::shared_ptr<AdManager>& manager) {
    return [weak = std::weak_ptr<AdManager>(manager)](const std::string& name, int state) {
        if (auto ads = weak.lock()) ads->callback_ad_video(name, state);
    };
}

}  // namespace

std::shared_ptr<AdManager> AdManager::getInstance() {
    auto& manager = sharedManager();
    if (!manager) {
        // AdManager's constructor is protected, out of reach of make_shared; this local subclass
        // has a public one and adds nothing else.
        struct Made : AdManager {};
        manager = std::make_shared<Made>();
        engine::singletons::registerReset(&AdManager::resetForTests);
        // Must follow the assignment above: reportsTo() takes its weak pointer from `manager`, and
        // one taken from an empty pointer could never be locked.
        PlatformManager::setCallBack(reportsTo(manager));
    }
    return manager;
}

void AdManager::resetForTests() {
    sharedManager().reset();
    NativeHelper::clearCallbacks();
}

AdManager::~AdManager() = default;

bool AdManager::getVideoAdAvailable() const { return videoAdAvailable_; }
void AdManager::setVideoAdAvailable(bool available) { videoAdAvailable_ = available; }
AdManagerDelegate* AdManager::getDelegate() const { return delegate_; }
void AdManager::setDelegate(AdManagerDelegate* delegate) { delegate_ = delegate; }

bool AdManager::is_available_VideoAd() const { return PlatformManager::isHeyzapAvalaible(); }

void AdManager::fetch_VideoAd(WATCH_VIDEO_TYPE type) {
    if (is_available_VideoAd()) return;
    // A video in play keeps its purpose: its reward goes where the player asked for it.
    if (!videoPlaying_) currentVideoType = type;
    PlatformManager::fetchVideoAds();
}

// The purpose is replaced even when no video is ready, and the host is asked to show one either
// way. Only the pause and videoPlaying_ depend on a ready video.
void AdManager::show_VideoAd(WATCH_VIDEO_TYPE type) {
    currentVideoType = type;
    if (is_available_VideoAd()) {
        videoPlaying_ = true;
        auto& audio = engine::AudioEngine::getInstance();
        audio.pauseBackgroundMusic();
        audio.pauseAllEffects();
    }
    PlatformManager::showVideoAds(reportsTo(getInstance()));
}

// For example, a 5 during a coins shop video leaves videoPlaying_ set, so a fetch for the gift
// screen still can't replace the purpose, and the 0 that follows reaches the delegate as
// WATCH_VIDEO_COINS_SHOP.
void AdManager::callback_ad_video(const std::string&, int state) {
    // Any report but an availability change ends the video in play, however it ended.
    if (state != WATCH_VIDEO_FETCHED) videoPlaying_ = false;
    switch (state) {
        case WATCH_VIDEO_COMPLETED: {
            auto& audio = engine::AudioEngine::getInstance();
            audio.resumeBackgroundMusic();
            audio.resumeAllEffects();
            if (delegate_) delegate_->ad_video_didchange_state(currentVideoType, WATCH_VIDEO_COMPLETED);
            break;
        }
        case WATCH_VIDEO_FETCHED:
            if (delegate_) delegate_->ad_video_didchange_state(currentVideoType, WATCH_VIDEO_FETCHED);
            break;
        default: break;
    }
}

void AdManager::show_BannerAd() {
    if (Progress::getInstance().flag(Progress::Flag::TUTORIAL_COMPLETED)) PlatformManager::showAd();
}

void AdManager::hide_BannerAd() { PlatformManager::hideAd(); }

void AdManager::fetch_BannerAd() {}

void AdManager::show_InterstitialAd() { PlatformManager::showInterstisial(); }

void AdManager::fetch_InterstitialAd() { PlatformManager::preloadInterstisial(); }
