#pragma once
// What the gift button tells the screen it sits on when its look changes.

// The looks of the gift button.
enum GIFT_BUTTON_STATE : int {
    GIFT_BUTTON_STATE_COUNTDOWN = 0,    // the time left until the next gift
    GIFT_BUTTON_STATE_BOTH_LABELS = 1,  // time and caption together (not used by the game)
    GIFT_BUTTON_STATE_READY = 2,        // "COLLECT!", pulsing
    GIFT_BUTTON_STATE_ONE_MORE = 3,     // "GET ONE MORE!" for a video, on the gift screen
};

class GiftMenuButtonDelegate {
public:
    virtual ~GiftMenuButtonDelegate() = default;
    // An animated change of look (the countdown ran out, for one).
    virtual void gift_button_did_change_to(GIFT_BUTTON_STATE state) { (void)state; }
};
