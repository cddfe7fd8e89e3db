/*
 * Builds the pieces that menu screens share: a portrait frame, an info button, the offer buttons
 * and the gold rush button with its label. Each getter makes its piece on the first call, keeps
 * the pointer and returns the same piece afterwards, so a screen pays only for what it asks for.
 * The offer buttons and the gold rush button start below the frame's bottom edge, and the paired
 * default positions are where a screen can move them to. Changes in the gift button's state come
 * back to this layer and switch the video button's glow on or off.
 */
#include "game/screens/MenuLayer.h"

#include <cstdio>

#include "game/core/Economy.h"
#include "game/core/SpaceDirector.h"
#include "game/screens/MenuActions.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr engine::Color3B kVideoYellow{255, 252, 56};
}  // namespace

bool MenuLayer::init() {
    if (!engine::Layer::init()) return false;
    getFrame();
    return true;
}

// The frame is sized from the layer's content size at the first call, which init makes; a later
// resize of the layer does not reach it.
engine::Sprite* MenuLayer::getFrame() {
    if (frame_) return frame_;
    frame_ = node_fit::createPortraitFrame(getContentSize());
    addChild(frame_);
    return frame_;
}

engine::Size MenuLayer::frameSize() { return getFrame()->getContentSize(); }

VXButton* MenuLayer::getInfoButton() {
    if (infoButton_) return infoButton_;
    const engine::Size layer = getContentSize();
    infoButton_ = VXButton::createWithImage("buttons/info_question.png");
    infoButtonScale_ = node_fit::scaleToHeight(infoButton_, 0.05f * layer.width);
    infoButton_->setScale(infoButtonScale_);
    // The bounding box includes the scale, so the position has to be worked out after setScale.
    infoButton_->setPosition(0.05f * layer.width + 0.5f * infoButton_->getBoundingBox().size.width,
                             0.95f * layer.height);
    infoButton_->setTouchAreaScale(4);
    addChild(infoButton_);
    return infoButton_;
}

// Stopping the old pulse and restoring the stored scale come first because scaleBeat takes the
// node's present scale as its rest size. Started in mid-beat, the new pulse would settle on an
// enlarged button. One round lasts 1.45 s: a 0.75 s wait, then two beats of 0.35 s.
void MenuLayer::info_button_animate(bool on) {
    VXButton* info = getInfoButton();
    info->stopAllActionsByTag(kInfoPulseActionTag);
    info->setScale(infoButtonScale_);
    if (!on) return;
    engine::Action* pulse = menu_actions::twiceAfterAWaitForever(0.75f, menu_actions::scaleBeat(info, 1.25f, 0.175f));
    pulse->setTag(kInfoPulseActionTag);
    info->runAction(pulse);
}

// The height follows from the width by a fixed ratio: a frame 400 wide gives a button 220 by about
// 57.6.
engine::Size MenuLayer::getGiftButtonSize() {
    const float width = 0.55f * frameSize().width;
    return {width, width * 0.2619f};
}

// Default and hidden places share their x, so a move between them is purely vertical; a negative y
// lies below the frame.
engine::Vec2 MenuLayer::getGiftButtonDefaultPos() { return {0.39f * frameSize().width, 0.275f * frameSize().height}; }
engine::Vec2 MenuLayer::getGiftHidePos() { return {0.39f * frameSize().width, -0.275f * frameSize().height}; }
engine::Vec2 MenuLayer::getVideoButtonDefaultPos() { return {0.79f * frameSize().width, 0.275f * frameSize().height}; }
engine::Vec2 MenuLayer::getVideoButtonHidePos() { return {0.79f * frameSize().width, -0.275f * frameSize().height}; }
engine::Vec2 MenuLayer::getGoldRushDefaultPos() { return {0.5f * frameSize().width, 0.225f * frameSize().height}; }
engine::Vec2 MenuLayer::getGoldRushHidePos() { return {0.5f * frameSize().width, -0.25f * frameSize().height}; }

GiftMenuButton* MenuLayer::getGiftButton() {
    if (giftButton_) return giftButton_;
    giftButton_ = GiftMenuButton::create(getGiftButtonSize());
    giftButton_->setPosition(getGiftHidePos());
    giftButton_->setDelegate(this);
    getFrame()->addChild(giftButton_, 1);
    return giftButton_;
}

// Whatever the picture's own proportions, the button gets the gift button's height, so the offers
// line up in a row. Order 1 draws it over the gold rush button and label, which are added at the
// default order.
VXButton* MenuLayer::frameButton(const char* picture, const engine::Vec2& position) {
    VXButton* button = VXButton::createWithImage(picture);
    button->setScale(node_fit::scaleToHeight(button, getGiftButtonSize().height));
    button->setPosition(position);
    getFrame()->addChild(button, 1);
    return button;
}

// It uses the gift button's hidden place. Icon and label are children of the picture, so their
// sizes are shares of its unscaled size and the button's scale applies to them as well.
VXButton* MenuLayer::getNewItemsButton() {
    if (newItemsButton_) return newItemsButton_;
    newItemsButton_ = frameButton("newitems/get_new_items_button.png", getGiftHidePos());
    engine::Sprite* picture = newItemsButton_->getContentSprite();
    const engine::Size size = picture->getContentSize();

    engine::Sprite* icon = engine::Sprite::create("newitems/get_new_items_icon.png");
    icon->setScale(node_fit::scaleToHeight(icon, 0.7f * size.height));
    icon->setPosition(icon->getBoundingBox().size.width, 0.5f * size.height);
    picture->addChild(icon);
    // Must follow setScale, since the pulse keeps the scale it finds here. The icon swells to 1.1
    // while the label below shrinks to 0.9 in the same 0.25 s.
    icon->runAction(menu_actions::pulseForever(icon, 1.1f, 0.25f));

    engine::Label* label =
        engine::Label::createWithTTF("GET NEW ITEMS!", kFont, SpaceDirector::getInstance()->getScaledFontSize(60));
    label->setScale(node_fit::scaleToWidth(label, 0.55f * size.width));
    label->setColor({206, 80, 82});
    label->setPosition(0.625f * size.width, 0.45f * size.height);
    picture->addChild(label);
    label->runAction(menu_actions::pulseForever(label, 0.9f, 0.25f));
    return newItemsButton_;
}

VXButton* MenuLayer::getVideoButton() {
    if (videoButton_) return videoButton_;
    videoButton_ = frameButton("buttons/button_video_coins_empty.png", getVideoButtonHidePos());
    engine::Sprite* picture = videoButton_->getContentSprite();
    picture->setColor(kVideoYellow);
    const engine::Size size = picture->getContentSize();

    // One node for icon and caption, so that they pulse together about the middle.
    videoIconNode_ = engine::Node::create();
    videoIconNode_->setContentSize(size);
    videoIconNode_->setAnchorPoint({0.5f, 0.5f});
    videoIconNode_->setPosition(0.5f * size.width, 0.5f * size.height);
    picture->addChild(videoIconNode_);

    engine::Sprite* icon = engine::Sprite::create("buttons/icon_video_coins2.png");
    icon->setScale(node_fit::scaleToHeight(icon, 0.6f * size.height));
    icon->setPosition(0.5f * size.width, 0.5f * size.height);
    videoIconNode_->addChild(icon);

    char text[16];
    std::snprintf(text, sizeof text, "+%i", economy::videoCoins());
    engine::Label* label =
        engine::Label::createWithTTF(text, kFont, SpaceDirector::getInstance()->getScaledFontSize(15));
    // Anchored at its left edge and fitted to a fixed width, the text runs from 0.4 to 0.7 of the
    // picture however many digits it has; more digits only make it lower.
    label->setAnchorPoint({0, 0.5f});
    label->setColor({203, 77, 76});
    label->setScale(node_fit::scaleToWidth(label, 0.3f * size.width));
    label->setPosition(0.4f * size.width, 0.725f * size.height);
    videoIconNode_->addChild(label);
    return videoButton_;
}

// The getter runs first because it also creates videoIconNode_, used right after. Both nodes
// return to their rest look before anything restarts: a pulse begun at scale 1.05 would otherwise
// peak at 1.155 and never come back to 1.
void MenuLayer::video_button_animation(bool on) {
    engine::Sprite* picture = getVideoButton()->getContentSprite();
    picture->stopAllActionsByTag(kVideoGlowActionTag);
    videoIconNode_->stopAllActionsByTag(kVideoGlowActionTag);
    picture->setColor(kVideoYellow);
    videoIconNode_->setScale(1);
    if (!on) return;
    engine::Action* glow =
        engine::RepeatForever::create(menu_actions::tintBeat(engine::Color3B::WHITE, kVideoYellow, 0.2f));
    glow->setTag(kVideoGlowActionTag);
    picture->runAction(glow);
    engine::Action* pulse = menu_actions::pulseForever(videoIconNode_, 1.1f, 0.15f);
    pulse->setTag(kVideoGlowActionTag);
    videoIconNode_->runAction(pulse);
}

void MenuLayer::gift_button_did_change_to(GIFT_BUTTON_STATE state) {
    // Without this check, video_button_animation would create the video button on a screen that
    // never offered it. States other than the two below leave the glow as it is.
    if (!videoButton_) return;
    if (state == GIFT_BUTTON_STATE_COUNTDOWN) video_button_animation(true);
    if (state == GIFT_BUTTON_STATE_READY) video_button_animation(false);
}

VXButton* MenuLayer::getGoldRushButton() {
    if (goldRushButton_) return goldRushButton_;
    goldRushButton_ = VXButton::createWithImage("checkpoints/big_play_button.png");
    goldRushButton_->setScale(node_fit::scaleToWidth(goldRushButton_, 0.215f * frameSize().width));
    goldRushButton_->setPosition(getGoldRushHidePos());
    getFrame()->addChild(goldRushButton_);
    return goldRushButton_;
}

// Unlike the buttons, the label is created straight at its resting place, above the gold rush
// button's default position of 0.225.
engine::Label* MenuLayer::getGoldRushLabel() {
    if (goldRushLabel_) return goldRushLabel_;
    goldRushLabel_ =
        engine::Label::createWithTTF("GOLD RUSH TIME!", kFont, SpaceDirector::getInstance()->getScaledFontSize(80));
    goldRushLabel_->setScale(node_fit::scaleToWidth(goldRushLabel_, 0.5f * frameSize().width));
    goldRushLabel_->setPosition(0.5f * frameSize().width, 0.275f * frameSize().height);
    goldRushLabel_->setColor(engine::Color3B::BLACK);
    getFrame()->addChild(goldRushLabel_);
    return goldRushLabel_;
}
