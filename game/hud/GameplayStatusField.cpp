/*
 * Shows a short message by running the same fade on two nodes, the field and its label. A caller
 * sets the text and the type, then calls animateText(), which clears any earlier flash, picks the
 * colours and starts again from invisible. setOpacity() keeps both nodes at the same opacity
 * outside the fades.
 */
#include "game/hud/GameplayStatusField.h"

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kYellowField = "gameplay/yellow.png";
constexpr const char* kRedField = "gameplay/red.png";
constexpr const char* kFont = "fonts/arial_narrow_7.ttf";

// Fade in 0.1 s, hold 0.4 s, fade out 0.1 s.
engine::Action* flash() {
    auto* action = engine::Sequence::create(engine::FadeTo::create(0.1f, 255), engine::DelayTime::create(0.4f),
                                            engine::FadeTo::create(0.1f, 0));
    action->setTag(GameplayStatusField::kFlashActionTag);
    return action;
}

}  // namespace

GameplayStatusField* GameplayStatusField::createWithText(const std::string& text) {
    return engine::createRef<GameplayStatusField>(text);
}

bool GameplayStatusField::init(const std::string& text) {
    if (!engine::Sprite::init(kYellowField)) return false;
    label_ = engine::Label::createWithTTF("PERFECT!", kFont, SpaceDirector::getInstance()->getScaledFontSize(45));
    if (!label_) return false;
    // The scale is taken from "PERFECT!" before the real text is set, so each message has the same
    // letter size and a longer one takes more than 60% of the width.
    label_->setScale(node_fit::scaleToWidth(label_, 0.6f * getContentSize().width));
    label_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.4f);
    label_->setColor(engine::Color3B::BLACK);
    addChild(label_);
    setText(text);
    return true;
}

void GameplayStatusField::setText(const std::string& text) { label_->setString(text); }

void GameplayStatusField::animateText() {
    stopAnimateInstant();
    if (type_ == STATUS_FIELD_PERFECT) {
        setTexture(kYellowField);
        label_->setColor(engine::Color3B::BLACK);
    } else if (type_ == STATUS_FIELD_MISSED) {
        setTexture(kRedField);
        label_->setColor(engine::Color3B::WHITE);
    }
    // Each node gets an action of its own from flash(), as a running action drives a single
    // target.
    for (engine::Node* node : {static_cast<engine::Node*>(this), static_cast<engine::Node*>(label_)}) {
        node->stopActionByTag(kFlashActionTag);
        node->runAction(flash());
    }
}

void GameplayStatusField::stopAnimateInstant() {
    // Stops every action on both nodes, not just those with the flash tag.
    stopAllActions();
    label_->stopAllActions();
    setOpacity(0);
}

void GameplayStatusField::setOpacity(uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    // The label is null until init() has created it.
    if (label_) label_->setOpacity(opacity);
}
