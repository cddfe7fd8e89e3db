/*
 * Draws a coin with a number to its right, as a button of fixed height whose width follows the
 * number. The coin and label are made on first use and scaled to that height; setCoins then sets
 * the text, measures both and lays them out. Changing the picture or the label's size does not
 * move anything, so setCoins has to come afterwards.
 */
#include "game/hud/CoinsAmmountSprite.h"

#include <string>

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

CoinsAmmountSprite* CoinsAmmountSprite::createWithHeight(float height) {
    return engine::createRef<CoinsAmmountSprite>(height);
}

bool CoinsAmmountSprite::init(float height) {
    if (!VXButton::init()) return false;
    height_ = height;
    // A square to start with; setCoins gives the real width once there is a number to measure.
    setTextureRect({0, 0, height, height});
    setOpacity(0);
    getContentSprite()->setOpacity(0);
    return true;
}

engine::Sprite* CoinsAmmountSprite::getCoinSprite() {
    if (!coinSprite_) {
        coinSprite_ = engine::Sprite::create("universal/sports_coin.png");
        coinSprite_->setScale(node_fit::scaleToHeight(coinSprite_, height_));
        coinSprite_->setAnchorPoint({0.5f, 0.5f});
        getContentSprite()->addChild(coinSprite_, 2);
    }
    return coinSprite_;
}

engine::Label* CoinsAmmountSprite::getCoinsLabel() {
    if (!coinsLabel_) {
        coinsLabel_ = engine::Label::createWithTTF("0", "fonts/arial_narrow_7.ttf",
                                                   SpaceDirector::getInstance()->getScaledFontSize(75));
        coinsLabel_->setScale(node_fit::scaleToHeight(coinsLabel_, height_));
        coinsLabel_->setAnchorPoint({1, 0.5f});
        coinsLabel_->setColor({255, 252, 56});
        getContentSprite()->addChild(coinsLabel_, 2);
    }
    return coinsLabel_;
}

void CoinsAmmountSprite::setCoinPicture(const std::string& fileName) {
    engine::Sprite* coin = getCoinSprite();
    coin->setTexture(fileName);
    // Rescaled because the new picture may have a different height from the old one.
    coin->setScale(node_fit::scaleToHeight(coin, height_));
}

void CoinsAmmountSprite::setCoins(int n, bool animated) {
    engine::Label* label = getCoinsLabel();
    engine::Sprite* coin = getCoinSprite();
    label->setString(std::to_string(n));
    const float labelWidth = label->getBoundingBox().size.width;
    // The coin at rest: a pulse in progress does not widen the counter.
    const float coinWidth = coin->getContentSize().width * node_fit::scaleToHeight(coin, height_);
    const float width = labelWidth + 1.1f * coinWidth;
    setContentSize({width, height_});
    label->setPosition(width, 0.4f * height_);
    // With height 100, a coin 100 wide and a label 150 wide, the width is 260, the label spans 110
    // to 260 and the coin is centred at 40, which leaves a gap of 20 between them.
    coin->setPosition(label->getPositionX() - labelWidth - 0.2f * coinWidth - 0.5f * coinWidth, 0.5f * height_);
    if (animated) animateCoinsCollect();
}

void CoinsAmmountSprite::animateCoinsCollect() {
    engine::Sprite* coin = getCoinSprite();
    const float coinHeight = height_;
    // A new flash for every call, so several can overlap. It swells to 2.5 coin heights under the
    // coin, shrinks to nothing and removes itself 0.2 seconds after it began.
    engine::Sprite* blur = engine::Sprite::create("track_parts/coin_blur.png");
    blur->setPosition(coin->getPosition());
    blur->setOpacity(0);
    blur->setScale(node_fit::scaleToHeight(blur, coinHeight));
    getContentSprite()->addChild(blur, 1);
    blur->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.05f, 255),
                              engine::ScaleTo::create(0.05f, node_fit::scaleToHeight(blur, 2.5f * coinHeight))),
        engine::Spawn::create(engine::FadeTo::create(0.15f, 0), engine::ScaleTo::create(0.15f, 0)),
        engine::RemoveSelf::create()));

    // Coins arriving close together restart the pulse rather than stack it.
    coin->stopActionByTag(kPulseActionTag);
    // Worked out from the height, not read from the coin, which a stopped pulse may have left at
    // up to 1.2 times its size.
    const float resting = node_fit::scaleToHeight(coin, coinHeight);
    coin->setScale(resting);
    engine::Action* pulse = engine::Sequence::create(engine::ScaleTo::create(0.05f, 1.2f * resting),
                                                     engine::ScaleTo::create(0.15f, resting));
    pulse->setTag(kPulseActionTag);
    coin->runAction(pulse);
}

void CoinsAmmountSprite::fade_out(float duration, float delay) {
    // The counter's own sprites are already transparent, so the two visible parts are faded, with
    // an action made for each.
    for (engine::Node* node :
         {static_cast<engine::Node*>(getCoinsLabel()), static_cast<engine::Node*>(getCoinSprite())}) {
        node->runAction(
            engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(duration, 0)));
    }
}
