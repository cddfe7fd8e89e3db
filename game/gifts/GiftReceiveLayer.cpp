/*
 * Plays the opening of a gift as a chain of numbered states, moved on by animations, waits, a
 * skeleton event and calls from outside. Dimming (0) leads to the box (1), which waits for an
 * outside call to state 2; the opening's "splash" event then brings the reward, and after it the
 * choice (4). State 5, also set from outside, sends a second box through 6 and 7 to the end (8).
 * Parts are made by their getters on first use and reused, so a state can simply ask for what it
 * needs.
 */
#include "game/gifts/GiftReceiveLayer.h"

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "game/core/AdManager.h"
#include "game/core/SpaceDirector.h"
#include "game/gifts/GiftCoinFlight.h"
#include "game/gifts/PrizeSkeleton.h"
#include "game/sound/SoundDirector.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr engine::Color3B kYellow{255, 252, 56};
constexpr engine::Color3B kRed{206, 81, 82};
// Out of 255, so about 69 percent opaque: what lies behind stays faintly visible.
constexpr uint8_t kDimmedOpacity = 175;

void playSound(gSound sound) { SoundDirector::getInstance()->playSound(sound); }

// Built but not started: the wait belongs to the node that runs it and ends with that node.
engine::FiniteTimeAction* after(float seconds, std::function<void()> then) {
    return engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(then)));
}

}  // namespace

GiftReceiveLayer* GiftReceiveLayer::create() { return engine::createRef<GiftReceiveLayer>(); }

bool GiftReceiveLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size layer = getContentSize();
    // A fallback near the top right corner, used until the coins are given a target.
    coinTarget_ = {0.95f * layer.width, 0.95f * layer.height};

    panel_ = node_fit::createPortraitFrame(layer);
    addChild(panel_, 1);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Claiming and swallowing every touch that gets here keeps taps from reaching what lies under
    // this layer. Listeners of nodes drawn above it are asked first.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool GiftReceiveLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void GiftReceiveLayer::setState(int state, std::function<void()>) {
    // A number outside 0 to 8 is ignored and the current state stays.
    if (state < 0 || state > 8) return;
    state_ = state;
    const float h = panel_->getContentSize().height;
    switch (state) {
        case 0: dimIn(); break;
        case 1: bringBox(); break;
        case 2: openBox(); break;
        // The next state follows after 1.75 s, just as long as the counter's slide.
        case 3: showReward(0.15f * h, 0.32f + 1.43f, 4); break;
        case 4: offerChoice(); break;
        case 5: bringSecondBox(); break;
        case 6: openBox(); break;
        // The second reward slides less far and leads to the end after 1.67 s, with no new offer.
        case 7: showReward(0.1f * h, 0.32f + 1.35f, 8); break;
        // Only 8 gets here, since the range was checked above and 0 to 7 have their own cases.
        default: finish(); break;
    }
}

// --- 0-2: the box arrives and opens ------------------------------------------------

void GiftReceiveLayer::dimIn() {
    // The box has not arrived yet: not seen, not tappable.
    getGifButton()->setActive(false);
    getOpenButton()->setActive(false);
    // The getter makes the box at its resting scale, so it has to be shrunk away until bringBox
    // pops it up.
    getGifButton()->setScale(0);
    getBg()->setOpacity(0);
    getBg()->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f, kDimmedOpacity),
                                                engine::CallFunc::create([this] { setState(1); })));
}

void GiftReceiveLayer::bringBox() {
    // Fetched before anything else because the getter is what fills in boxRestingScale_, read
    // below.
    VXButton* box = getGifButton();
    VXButton* open = getOpenButton();
    box->setActive(false);
    open->setActive(false);
    // It pops up out of nothing, overshoots and settles; then both buttons take taps.
    const float boxScale = boxRestingScale_;
    box->setScale(0);
    // Taps are accepted after 0.35 + 0.15 + 0.15 = 0.65 s. The open button settles at 0.75 s, so
    // it can already be pressed during its last 0.1 s.
    box->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.35f), engine::ScaleTo::create(0.15f, 1.3f * boxScale),
                                 engine::ScaleTo::create(0.15f, boxScale), engine::CallFunc::create([box, open] {
                                     box->setActive(true);
                                     open->setActive(true);
                                 })));
    // The size it settles at, 0.285 of the panel's width, replaces the 0.4 its getter gave it.
    const float openScale = node_fit::scaleToWidth(open, 0.285f * panel_->getContentSize().width);
    open->setVisible(true);
    open->setScale(0);
    open->runAction(engine::Sequence::create(engine::DelayTime::create(0.45f),
                                             engine::ScaleTo::create(0.15f, 1.25f * openScale),
                                             engine::ScaleTo::create(0.15f, openScale)));
}

// Serves both boxes, in states 2 and 6. Both buttons stop taking taps first, so a second tap
// cannot open the box again.
void GiftReceiveLayer::openBox() {
    getGifButton()->setActive(false);
    getOpenButton()->setActive(false);
    // For the second box the open button is already shrunk to nothing.
    if (state_ == 2) getOpenButton()->runAction(engine::ScaleTo::create(0.15f, 0));
    // Played once, not looped. Its "splash" event, not a timer, moves the screen on to the reward.
    if (giftSkeleton_) giftSkeleton_->setAnimation(kOpenTrack, "open", false);
}

// --- 3 and 7: the reward pours out ------------------------------------------------

void GiftReceiveLayer::showReward(float drop, float nextStateDelay, int nextState) {
    const engine::Size panel = panel_->getContentSize();
    // The first counter has faded and slid down by now, so a fresh one is made; clearing the
    // pointer is what makes the getter build it.
    if (rewardCounter_ && state_ == 7) {
        rewardCounter_->removeFromParent();
        rewardCounter_ = nullptr;
    }
    CoinsAmmountSprite* counter = getRewardAmmountSprite();
    counter->setCoins(reward_, false);
    counter->setPosition(0.5f * panel.width, 0.4f * panel.height);
    counter->setScale(0);
    // Growing, sliding and fading are separate actions and run side by side. On a panel 1000 high
    // the counter starts at 400 and ends at 250 in state 3, or at 300 in state 7.
    counter->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1), 1));
    counter->runAction(engine::EaseElasticOut::create(engine::MoveBy::create(1.75f, {0, -drop}), 2));
    counter->fade_out(0.5f, 1.25f);

    // Decided once, with the first reward, and kept for offerChoice, which runs 1.75 s later.
    // State 7 needs no answer, as nothing is offered after it.
    if (state_ == 3) adAvailable_ = AdManager::getInstance()->is_available_VideoAd() && canGetOneMoreGift_;
    SpaceDirector::getInstance()->flashScreen(nullptr);
    fly_coins(coinTarget_);
    // Run on the layer itself, so the pending change of state goes away with the screen.
    runAction(after(nextStateDelay, [this, nextState] { setState(nextState); }));
}

void GiftReceiveLayer::fly_coins(const engine::Vec2& worldTarget) {
    VXButton* box = getGifButton();
    // The box's position is in the panel's space while the coins are children of the layer, so it
    // is converted by way of world space.
    const engine::Vec2 boxInLayer = convertToNodeSpace(panel_->convertToWorldSpace(box->getPosition()));
    const engine::Vec2 burst{boxInLayer.x, boxInLayer.y + 0.4f * getContentSize().height};
    // The callback is looked up as a coin lands, so one set after the launch is still called. The
    // coins belong to this layer, so their actions do not outlast it.
    gift_coin_flight::launch(this, burst, convertToNodeSpace(worldTarget), kCoinCount, [this] {
        if (coinArrived_) coinArrived_();
    });
}

// --- 4: play, or a second gift for a video -----------------------------------------

void GiftReceiveLayer::offerChoice() {
    // Shown in both cases, so the player can leave without watching a video.
    showPlayButton();
    if (adAvailable_) {
        offerSecondGift();
    } else {
        showBackToGame();
    }
}

void GiftReceiveLayer::offerSecondGift() {
    const engine::Size panel = panel_->getContentSize();
    GiftMenuButton* more = getMore_gift_button();
    // Forced, because the getter has already put the button in this state and a plain call would
    // return early. Not animated, so no delegate is told.
    more->setState(GIFT_BUTTON_STATE_ONE_MORE, false, true);
    more->setVisible(true);
    // Grows to a scale of 1, since this button was built at its final width; the image buttons
    // need a fitted scale instead.
    more->setScale(0);
    more->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1)));

    // The second box, above the offer, asks for the video too.
    VXButton* box = getGifButton();
    // Copies the callback as it is now, so the offer button must have been given its own before
    // state 4.
    box->setVoidTouchDownCallback(more->getVoidTouchDownCallback());
    box->setActive(true);
    box->setPosition(0.5f * panel.width, 0.7f * panel.height);
    const float boxScale = boxScaleForWidth(0.3f * getContentSize().width);
    box->setScale(0);
    box->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                            engine::ScaleTo::create(0.15f, 1.3f * boxScale),
                                            engine::ScaleTo::create(0.15f, boxScale)));
    if (giftSkeleton_) {
        // A new skin makes it look like another box, though the same skeleton is reused. It must
        // be made visible again because the end of the first opening hid it.
        prize_skeleton::pickRandomSkin(giftSkeleton_);
        giftSkeleton_->setVisible(true);
        giftSkeleton_->setAnimation(kIdleTrack, "idle", true);
    }
    // The getter plays this sound only when it makes the box, so the box's second arrival plays it
    // here.
    playSound(SOUND_GIFT_IN);
    // From here on the "splash" event leads to the second reward instead of the choice.
    splashState_ = 7;
}

// --- 5-6: the video was watched: the second box comes down and opens ----------------

void GiftReceiveLayer::bringSecondBox() {
    GiftMenuButton* more = getMore_gift_button();
    VXButton* box = getGifButton();
    // Both ask for the video, so both are switched off before the second box starts to move.
    more->setActive(false);
    box->setActive(false);
    getPlayButton()->setVisible(false);
    more->setVisible(false);
    // The box slides down from 0.7 of the panel's height to its middle, and opens when it has
    // arrived, after 0.5 s.
    box->runAction(
        engine::Sequence::create(engine::EaseElasticOut::create(engine::MoveTo::create(0.5f, panelCentre()), 0.35f),
                                 engine::CallFunc::create([this] { setState(6); })));
}

// --- 8: back to the game -------------------------------------------------------------

void GiftReceiveLayer::finish() {
    // Reached after a second gift. The play button was hidden for that gift and has to be brought
    // back.
    showBackToGame();
    showPlayButton();
}

void GiftReceiveLayer::showBackToGame() {
    const engine::Size panel = panel_->getContentSize();
    if (!backToGameLabel_) {
        backToGameLabel_ = engine::Label::createWithTTF("BACK TO THE GAME!", kFont,
                                                        SpaceDirector::getInstance()->getScaledFontSize(60));
        backToGameLabel_->setScale(node_fit::scaleToWidth(backToGameLabel_, 0.5f * panel.width));
        backToGameLabel_->setPosition(0.5f * panel.width, 0.6f * panel.height);
        backToGameLabel_->setColor(kYellow);
        panel_->addChild(backToGameLabel_, 1);
    }
    // Set to 0 on every call, so a label made earlier fades in again too.
    backToGameLabel_->setOpacity(0);
    backToGameLabel_->runAction(engine::FadeTo::create(0.15f, 255));
}

void GiftReceiveLayer::showPlayButton() {
    VXButton* play = getPlayButton();
    // Worked out afresh on each call, because the pop-up starts from a scale of 0 and needs the
    // full size as its goal.
    const float scale = node_fit::scaleToWidth(play, 0.2f * panel_->getContentSize().width);
    play->setVisible(true);
    play->setScale(0);
    play->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, scale), 1));
}

// --- Parts made on first use ---------------------------------------------------------

engine::Vec2 GiftReceiveLayer::panelCentre() const {
    const engine::Size panel = panel_->getContentSize();
    return {0.5f * panel.width, 0.5f * panel.height};
}

float GiftReceiveLayer::boxScaleForWidth(float width) { return node_fit::scaleToWidth(getGifButton(), width); }

engine::Sprite* GiftReceiveLayer::getBg() {
    if (bg_) return bg_;
    // As large as the layer, wherever the panel sits on it.
    const engine::Size layer = getContentSize();
    bg_ = engine::Sprite::create();
    bg_->setTextureRect({0, 0, layer.width, layer.height});
    bg_->setColor(engine::Color3B::BLACK);
    bg_->setOpacity(kDimmedOpacity);
    // The panel can be narrower than the layer, so the layer's centre is converted into the
    // panel's space; otherwise the dimming would sit off centre.
    bg_->setPosition(panel_->convertToNodeSpace(convertToWorldSpace({0.5f * layer.width, 0.5f * layer.height})));
    panel_->addChild(bg_, -1);
    return bg_;
}

VXButton* GiftReceiveLayer::getGifButton() {
    if (giftButton_) return giftButton_;
    giftButton_ = VXButton::createWithImage("gift/gift1.png");
    // The picture gives the button its size, while the skeleton standing on it is what the player
    // sees.
    giftButton_->getContentSprite()->setOpacity(0);
    // Kept for bringBox, which animates the scale from 0 and needs to know where to settle.
    boxRestingScale_ = node_fit::scaleToWidth(giftButton_, 0.4f * panel_->getContentSize().width);
    giftButton_->setScale(boxRestingScale_);
    giftButton_->setPosition(panelCentre());
    giftSkeleton_ = prize_skeleton::standOn(giftButton_, kSkeletonName, 0.1f);
    if (giftSkeleton_) {
        // Other events of the animation are ignored. The target state is read when the event
        // fires, so one listener serves both boxes.
        giftSkeleton_->setEventListener([this](int, const engine::SkeletonEvent& event) {
            if (event.name != "splash") return;
            setState(splashState_);
            playSound(SOUND_GIFT_COLLECT);
        });
        // Hidden once open, so the box does not stand there closed again.
        engine::SkeletonNode* skeleton = giftSkeleton_;
        // The track is checked so that the end of another animation, such as the idle one, does
        // not hide the box.
        giftSkeleton_->setEndListener([skeleton](int track) {
            if (track == kOpenTrack) skeleton->setVisible(false);
        });
    }
    panel_->addChild(giftButton_);
    playSound(SOUND_GIFT_IN);
    return giftButton_;
}

VXButton* GiftReceiveLayer::getOpenButton() {
    if (openButton_) return openButton_;
    const engine::Size panel = panel_->getContentSize();
    openButton_ = VXButton::createWithImage("gift/open_button.png");
    openButton_->setScale(node_fit::scaleToWidth(openButton_, 0.4f * panel.width));
    openButton_->setPosition(0.5f * panel.width, 0.3f * getContentSize().height);
    // Stays hidden until bringBox shows it, so asking for it early, as dimIn does, puts nothing on
    // the screen.
    openButton_->setVisible(false);
    engine::Sprite* content = openButton_->getContentSprite();
    const engine::Size size = content->getContentSize();
    engine::Label* label =
        engine::Label::createWithTTF("OPEN", kFont, SpaceDirector::getInstance()->getScaledFontSize(60));
    label->setScale(node_fit::scaleToHeight(label, 0.475f * size.height));
    label->setPosition(0.5f * size.width, 0.4f * size.height);
    label->setColor(kRed);
    // Added to the content sprite rather than the panel, so the word moves and scales with the
    // button.
    content->addChild(label, 1);
    panel_->addChild(openButton_);
    return openButton_;
}

VXButton* GiftReceiveLayer::getPlayButton() {
    if (playButton_) return playButton_;
    const engine::Size panel = panel_->getContentSize();
    playButton_ = VXButton::createWithImage("universal/play_button.png");
    playButton_->setScale(node_fit::scaleToWidth(playButton_, 0.2f * panel.width));
    playButton_->setPosition(0.5f * panel.width, 0.2f * panel.height);
    // Hidden when made, because bringSecondBox may fetch it just to hide it; showPlayButton
    // reveals it.
    playButton_->setVisible(false);
    panel_->addChild(playButton_);
    return playButton_;
}

GiftMenuButton* GiftReceiveLayer::getMore_gift_button() {
    if (moreGiftButton_) return moreGiftButton_;
    const float width = 0.65f * panel_->getContentSize().width;
    // The height is 0.2619 of the width: a panel 1000 wide gives a button of 650 by about 170.
    moreGiftButton_ = GiftMenuButton::create({width, width * 0.2619f});
    // Creating the button starts its polling and gives it a countdown or ready look. Polling has
    // to stop, or within a second it would replace the offer set on the next line.
    moreGiftButton_->stopRefresh();
    moreGiftButton_->setState(GIFT_BUTTON_STATE_ONE_MORE, false, false);
    moreGiftButton_->setPosition(panelCentre());
    moreGiftButton_->setVisible(false);
    panel_->addChild(moreGiftButton_);
    return moreGiftButton_;
}

// Builds a counter only when none is held, so showReward gets a new one for the second gift by
// clearing the pointer first.
CoinsAmmountSprite* GiftReceiveLayer::getRewardAmmountSprite() {
    if (rewardCounter_) return rewardCounter_;
    rewardCounter_ = CoinsAmmountSprite::createWithHeight(0.06f * panel_->getContentSize().height);
    // Only a picture here: it must not take the taps meant for the play button.
    rewardCounter_->setActive(false);
    rewardCounter_->setCoins(reward_, false);
    rewardCounter_->setPosition(panelCentre());
    panel_->addChild(rewardCounter_, 1);
    return rewardCounter_;
}
