#pragma once
// The gift button of the main menu: counts down to the next free gift and turns into
// a pulsing "COLLECT!" when it is ready. It polls the gift timer once a second and
// tells its delegate when it turns ready. Frozen in its "GET ONE MORE!" look it is
// also the second-gift button of the gift screen.
//
// The button and its content sprite are transparent; what shows are the background,
// the gift icon and the two labels on the content sprite (so a press shrinks them).
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/gifts/GiftMenuButtonDelegate.h"
#include "game/widgets/VXButton.h"

class GiftMenuButton : public VXButton {
public:
    // The looping pulse of the ready look, on the icon, the background and the caption.
    static constexpr int kLoopActionTag = 1;

    static GiftMenuButton* create(const engine::Size& size);
    using VXButton::init;
    bool init(const engine::Size& size);

    // Ready once less than a second is left, else the countdown with the time left.
    void refresh(float dt);
    // The gift screen's button keeps its look: no more polling of the timer.
    void stopRefresh();

    // Unless `force`, the current state changes nothing. An animated change tells the delegate.
    void setState(GIFT_BUTTON_STATE state, bool animated, bool force);
    int getState() const { return state_; }

    engine::Sprite* getBg();
    engine::Sprite* getGiftIcon();
    engine::Label* getTimeLabel();
    engine::Label* getCollectLabel();
    // Where the icon and the time label rest in a state; both shift left while the
    // countdown shows hours.
    engine::Vec2 getIconPos(int state) const;
    engine::Vec2 getLabelPos(int state) const;

    GiftMenuButtonDelegate* getDelegate() const { return delegate_; }
    void setDelegate(GiftMenuButtonDelegate* delegate) { delegate_ = delegate; }

    GiftMenuButton() = default;

private:
    void resetIconScale();
    float iconRestingScale() const;
    void fitCollectLabel();
    void showLabel(engine::Label* label, bool shown, bool animated);
    void startReadyPulse();

    int state_ = -1;
    engine::Size size_;
    engine::Sprite* giftIcon_ = nullptr;  // children of the content sprite
    engine::Sprite* bg_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    engine::Label* collectLabel_ = nullptr;
    GiftMenuButtonDelegate* delegate_ = nullptr;  // not owned
};
