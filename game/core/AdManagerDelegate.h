#pragma once
// What a rewarded video is for, what the host reports about it, and who hears it.

// The purpose of a rewarded video.
enum WATCH_VIDEO_TYPE : int {
    WATCH_VIDEO_NONE = 0,
    WATCH_VIDEO_GAMEOVER_COINS = 1,  // the game-over video button: 15 coins
    WATCH_VIDEO_COINS_SHOP = 2,      // the coins shop's video cell: 15 coins
    WATCH_VIDEO_GIFT_MORE = 3,       // the gift screen's one more: a second gift reward
};

// What the host reports; it may report other values, which the game ignores.
enum WATCH_VIDEO_STATE : int {
    WATCH_VIDEO_COMPLETED = 0,  // watched to the end: grant the reward
    WATCH_VIDEO_FETCHED = 5,    // the availability of videos changed
};

class AdManagerDelegate {
public:
    virtual ~AdManagerDelegate() = default;
    virtual void ad_video_didchange_state(WATCH_VIDEO_TYPE, WATCH_VIDEO_STATE) {}
};
