#pragma once
// The game's ad rules and the bookkeeping of rewarded videos, over the host's ad
// network (PlatformManager). The game scene registers itself as the delegate and
// hears when a video was watched or the availability changed.
#include <memory>
#include <string>

#include "game/core/AdManagerDelegate.h"

class AdManager {
public:
    // Created on first use, when it also takes the host's video reports.
    static std::shared_ptr<AdManager> getInstance();
    // For tests: forget the manager (and the host's callbacks) so the next getInstance() starts afresh.
    static void resetForTests();
    virtual ~AdManager();

    virtual bool getVideoAdAvailable() const;
    virtual void setVideoAdAvailable(bool available);
    virtual AdManagerDelegate* getDelegate() const;
    virtual void setDelegate(AdManagerDelegate* delegate);

    bool is_available_VideoAd() const;
    // Asks the host for a video for `type`, unless one is ready already (then the
    // purpose stays what it was); while a video plays, the next one is asked for but
    // the playing one keeps its purpose.
    void fetch_VideoAd(WATCH_VIDEO_TYPE type);
    // Shows a video for `type`; the sound pauses while one plays.
    void show_VideoAd(WATCH_VIDEO_TYPE type);
    // A host report: 0 (completed) resumes the sound and tells the delegate, 5
    // (availability changed) tells the delegate, anything else is ignored.
    void callback_ad_video(const std::string& name, int state);

    // The banner shows only once the tutorial is completed.
    void show_BannerAd();
    void hide_BannerAd();
    void fetch_BannerAd();
    void show_InterstitialAd();
    void fetch_InterstitialAd();

    // Game overs since the last interstitial and since the last completed video.
    int interstitialCounter = 0;
    int videoCounter = 0;
    WATCH_VIDEO_TYPE currentVideoType = WATCH_VIDEO_NONE;

protected:
    AdManager() = default;

private:
    bool videoAdAvailable_ = false;
    bool videoPlaying_ = false;              // shown while ready, not yet reported ended
    AdManagerDelegate* delegate_ = nullptr;  // not owned
};
