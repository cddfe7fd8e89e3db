/*
 * Runs a modal window that sends the player to a network's page. init() builds the dimmed
 * backdrop, the window at scale 0 and a listener that claims touches; the window appears only once
 * setState() names a network. The go button runs the goTo_ callback, and the close button sets the
 * closing state, which animates the window away and ends in selfDestroy(). That last step may free
 * the layer, so nothing may use it afterwards.
 */
#include "game/wardrobe/SocialBallUnlockLayer.h"

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/RefPtr.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/SpaceDirector.h"
#include "game/sound/SoundDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr const char* kFont = "fonts/NotoSans-Regular.ttf";
constexpr float kWindowY = 0.55f;
constexpr float kWindowWidth = 0.9f;
constexpr uint8_t kDimmedOpacity = 150;
}  // namespace

SocialBallUnlockLayer* SocialBallUnlockLayer::create() { return engine::createRef<SocialBallUnlockLayer>(); }

bool SocialBallUnlockLayer::init() {
    if (!engine::Layer::init()) return false;
    dimmer_ = engine::LayerColor::create({0, 0, 0, 255});
    // Starts clear and fades to 150 of 255, so the scene behind stays visible at about 40 percent.
    dimmer_->setOpacity(0);
    dimmer_->runAction(engine::FadeTo::create(0.25f, kDimmedOpacity));
    addChild(dimmer_);
    buildWindow();

    auto* claimAll = engine::EventListenerTouchOneByOne::create();
    // Claims and swallows each touch that reaches the layer, so the screen beneath cannot be used
    // while the window is up.
    claimAll->setSwallowTouches(true);
    claimAll->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(claimAll, this);
    return true;
}

// The window and its parts, laid out in the window's own space (w x h).
void SocialBallUnlockLayer::buildWindow() {
    const engine::Size layer = getContentSize();
    window_ = engine::Sprite::create("social_ball_unlock/window_pop.png");
    window_->setPosition(0.5f * layer.width, kWindowY * layer.height);
    // Stays invisible until setState() lets it grow. Its parts are placed in its unscaled space,
    // so they can be laid out at scale 0.
    window_->setScale(0);
    addChild(window_);
    const engine::Size w = window_->getContentSize();

    icon_ = engine::Sprite::create("shop/question.png");
    icon_->setColor({29, 130, 201});
    icon_->setScale(node_fit::scaleToWidth(icon_, 0.225f * w.width));
    icon_->setPosition(0.5f * w.width, 0.75f * w.height);
    window_->addChild(icon_);

    // The Facebook picture is only a start; setState() puts in the one for its network.
    goToButton_ = VXButton::createWithImage("social_ball_unlock/go_to_FB_button.png");
    goToButton_->setScale(node_fit::scaleToWidth(goToButton_, 0.6f * w.width));
    goToButton_->setPosition(0.5f * w.width, 0.375f * w.height);
    goToButton_->setVoidTouchDownCallback([this] { didSelectGoToSocial(); });
    window_->addChild(goToButton_);

    closeButton_ = VXButton::createWithImage("social_ball_unlock/close_window_button.png");
    closeButton_->setScale(node_fit::scaleToWidth(closeButton_, 0.1f * w.width));
    // In the window's upper right corner, drawn in by 0.3 of its own size.
    const engine::Size close = closeButton_->getBoundingBox().size;
    // In a window 500 wide the button is 50 wide and its centre lies at 500 - 15 = 485, so it
    // reaches 10 past the window's edge.
    closeButton_->setPosition(w.width - 0.3f * close.width, w.height - 0.3f * close.height);
    closeButton_->setVoidTouchDownCallback([this] {
        SoundDirector::getInstance()->playSound(SOUND_BUTTON_CLICK);
        setState(SOCIAL_BALLUNLOCK_CLOSING, true);
    });
    window_->addChild(closeButton_);

    messageLabel_ = engine::Label::createWithTTF("", kFont, SpaceDirector::getInstance()->getScaledFontSize(32.5f),
                                                 engine::Size::ZERO, engine::TextHAlignment::CENTER);
    messageLabel_->setPosition(0.5f * w.width, 0.14f * w.height);
    window_->addChild(messageLabel_);
}

float SocialBallUnlockLayer::windowScale() const {
    return node_fit::scaleToWidth(window_, kWindowWidth * getContentSize().width);
}

// Naming a network shows the window for it, always with the opening animation; `animated` matters
// only for closing.
void SocialBallUnlockLayer::setState(social_ballunlock_state state, bool animated) {
    state_ = state;
    if (state == SOCIAL_BALLUNLOCK_CLOSING) {
        if (!animated) {
            // The layer may be gone after this call, so the function returns without touching a
            // member.
            selfDestroy();
            return;
        }
        // Closing takes 0.4 s, and a second tap in that time would start it again or open the page
        // from a vanishing window.
        goToButton_->setActive(false);
        closeButton_->setActive(false);
        // An opening still running would pull against the shrinking. The backdrop's fade in is
        // stopped below for the same reason.
        window_->stopAllActions();
        window_->runAction(engine::ScaleTo::create(0.2f, 0));
        dimmer_->stopAllActions();
        // The backdrop waits 0.2 s while the window shrinks, then fades for 0.2 s. The removal
        // hangs on this sequence because it is the last to finish.
        dimmer_->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.2f, 0),
                                                     engine::CallFunc::create([this] { selfDestroy(); })}));
        return;
    }

    const bool facebook = state == SOCIAL_BALLUNLOCK_FACEBOOK;
    engine::Sprite* picture = goToButton_->getContentSprite();
    picture->setTexture(facebook ? "social_ball_unlock/go_to_FB_button.png"
                                 : "social_ball_unlock/go_to_TWITTER_button.png");
    // The button takes over the new picture's size before the scale is worked out; otherwise the
    // scale would still fit the former picture.
    goToButton_->setContentSize(picture->getContentSize());
    goToButton_->setScale(node_fit::scaleToWidth(goToButton_, 0.6f * window_->getContentSize().width));
    messageLabel_->setString(facebook ? "LIKE QUILLON TO UNLOCK" : "FOLLOW QUILLON TO UNLOCK");
    messageLabel_->setColor(facebook ? engine::Color3B{70, 98, 155} : engine::Color3B{43, 162, 238});

    const engine::Size layer = getContentSize();
    // A change of network during an animation starts over from scale 0, so two growths never run
    // at once.
    window_->stopAllActions();
    window_->setPosition(0.5f * layer.width, kWindowY * layer.height);
    window_->setScale(0);
    window_->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, windowScale()), 1.5f));
}

void SocialBallUnlockLayer::didSelectGoToSocial() {
    // The event is sent before the callback, since state_ may no longer exist once that has run.
    if (state_ == SOCIAL_BALLUNLOCK_FACEBOOK) analytics_events::send("GAME", "BUTTON_PRESS", "FOLLOW_FACEBOOK");
    if (state_ == SOCIAL_BALLUNLOCK_TWITTER) analytics_events::send("GAME", "BUTTON_PRESS", "FOLLOW_TWITER");
    if (goTo_) {
        Callback callback = goTo_;  // the callback may close the window and free this layer
        callback();
    }
}

void SocialBallUnlockLayer::selfDestroy() {
    // Holds a reference until the function ends, so the layer outlives a callback that removes it.
    engine::RefPtr<SocialBallUnlockLayer> keep(this);
    // With a close callback set, removing the layer is left to that callback; only without one
    // does the layer remove itself.
    if (close_) {
        Callback callback = close_;
        callback();
        return;
    }
    removeFromParent();
}
