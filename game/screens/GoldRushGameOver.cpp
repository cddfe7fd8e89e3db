/*
 * Builds a result box hanging from the top of the frame and a button bar rising from its bottom,
 * then slides both in and out. The bar is made in init, while the box, its counter and its badge
 * are made when first asked for and then kept, at the latest by animateOnEnter. Each show and hide
 * position is worked out from the frame size, so entering can start from the hidden places again.
 * The perfect flag is only stored when set and is read on entering, so it has to be set before
 * that.
 */
#include "game/screens/GoldRushGameOver.h"

#include "engine/core/Actions.h"
#include "game/core/Game.h"
#include "game/core/SpaceDirector.h"
#include "game/hud/CoinsAmmountSprite.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
// The result box is 0.4 of the frame wide and a little over half as high.
constexpr float kResultWidth = 0.4f;
constexpr float kResultAspect = 0.54f;

// An elastic move of 0.8 s: the node shoots past `to` and swings back before it settles there.
engine::ActionInterval* springTo(const engine::Vec2& to) {
    return engine::EaseElasticOut::create(engine::MoveTo::create(0.8f, to), 0.6f);
}

// The callers scale the label to a width afterwards, so `fontSize` decides how finely the letters
// are rendered, not how large they end up.
engine::Label* blackLabel(const char* text, float fontSize) {
    engine::Label* label =
        engine::Label::createWithTTF(text, kFont, SpaceDirector::getInstance()->getScaledFontSize(fontSize));
    label->setColor(engine::Color3B::BLACK);
    return label;
}
}  // namespace

GoldRushGameOver* GoldRushGameOver::create() { return engine::createRef<GoldRushGameOver>(); }

bool GoldRushGameOver::init() {
    if (!MenuLayer::init()) return false;
    const engine::Size frame = frameSize();
    bottomButtons_ = BottomButtons::createWithType(BUTTONS_GOLD_RUSH, {0.85f * frame.width, 0.14f * frame.height});
    // The hidden place is measured from the bar's own height, so the bar has to exist before this
    // call.
    bottomButtons_->setPosition(bottomButtonsHidden());
    getFrame()->addChild(bottomButtons_);
    return true;
}

// At 1.1 of its height below zero the bar is clear of the frame even when placed by its lower
// edge: a bar 140 high goes to -154 and ends at -14 or lower.
engine::Vec2 GoldRushGameOver::bottomButtonsHidden() {
    return {0.5f * frameSize().width, -1.1f * bottomButtons_->getBoundingBox().size.height};
}

engine::Sprite* GoldRushGameOver::getResultSprite() {
    if (resultSprite_) return resultSprite_;
    const float width = kResultWidth * frameSize().width;
    const engine::Size size{width, width * kResultAspect};
    // The pointer is set before the counter and the badge are built at the end, because both call
    // back here for their parent and must get this sprite rather than start another. In a frame
    // 1000 wide the box is 400 by 216.
    resultSprite_ = engine::Sprite::create();
    resultSprite_->setTextureRect({0, 0, size.width, size.height});
    // The box itself is fully transparent; it gives its children a size and a common place to move
    // with.
    resultSprite_->setOpacity(0);
    resultSprite_->setPosition(getResultSprite_hide());
    getFrame()->addChild(resultSprite_);

    engine::Label* caption = blackLabel("COINS COLLECTED", 75);
    caption->setScale(node_fit::scaleToWidth(caption, size.width));
    // Held by its lower edge, the caption extends upward from 0.825 of the box, whatever height
    // the scaling to the box's width gives it.
    caption->setAnchorPoint({0.5f, 0});
    caption->setPosition(0.5f * size.width, 0.825f * size.height);
    resultSprite_->addChild(caption);

    getCoinsCounter();
    getPerfectBadge();
    return resultSprite_;
}

CoinsAmmountSprite* GoldRushGameOver::getCoinsCounter() {
    if (coinsCounter_) return coinsCounter_;
    engine::Sprite* result = getResultSprite();
    const engine::Size size = result->getContentSize();
    const float height = 0.85f * size.height;
    coinsCounter_ = CoinsAmmountSprite::createWithHeight(height);
    coinsCounter_->setCoinPicture("track_parts/big_coin.png");
    engine::Sprite* coin = coinsCounter_->getCoinSprite();
    coin->setScale(node_fit::scaleToHeight(coin, 0.75f * height));
    engine::Label* number = coinsCounter_->getCoinsLabel();
    // Anchored at its right edge, so a longer number spreads to the left.
    number->setAnchorPoint({1, 0.55f});
    number->setScale(node_fit::scaleToHeight(number, 1.1f * height));
    number->setColor(engine::Color3B::BLACK);
    coinsCounter_->setActive(false);
    result->addChild(coinsCounter_);
    // The counter starts from the run's coins held by Game. coinsCounter_ is already set here, so
    // the call back from setCoins returns at once.
    setCoins(Game::getInstance()->getGoldRushCoins());
    return coinsCounter_;
}

void GoldRushGameOver::setCoins(int coins) {
    CoinsAmmountSprite* counter = getCoinsCounter();
    counter->setCoins(coins, false);
    // The place is set again after every count, from the size the counter has by then.
    counter->setPosition(0.5f * getResultSprite()->getContentSize().width, 0.5f * counter->getContentSize().height);
}

engine::Sprite* GoldRushGameOver::getPerfectBadge() {
    if (perfectBadge_) return perfectBadge_;
    engine::Sprite* result = getResultSprite();
    const float width = result->getContentSize().width;
    perfectBadge_ = engine::Sprite::create("universal/perfect_run_field.png");
    perfectBadge_->setScale(node_fit::scaleToWidth(perfectBadge_, width));
    // Its top edge sits on the lower edge of the box, so the badge hangs below it and travels with
    // it.
    perfectBadge_->setAnchorPoint({0.5f, 1});
    perfectBadge_->setPosition(0.5f * width, 0);
    perfectBadge_->setVisible(false);
    result->addChild(perfectBadge_);

    const engine::Size badge = perfectBadge_->getContentSize();
    perfectLabel_ = blackLabel("PERFECT RUN!", 50);
    // Measured in the badge's unscaled size, since the child takes on the badge's scale: on a
    // badge shown 400 wide the text is 280 wide.
    perfectLabel_->setScale(node_fit::scaleToWidth(perfectLabel_, 0.7f * badge.width));
    perfectLabel_->setPosition(0.5f * badge.width, 0.45f * badge.height);
    perfectBadge_->addChild(perfectLabel_);
    return perfectBadge_;
}

engine::Vec2 GoldRushGameOver::getResultSprite_hide() {
    // Worked out from the constants and not from the sprite, which asks for this place while it is
    // being built. With a height of 216 the centre waits 216 above the frame's top, so the box's
    // lower edge is 108 clear of it.
    const float height = kResultWidth * kResultAspect * frameSize().width;
    return {0.5f * frameSize().width, frameSize().height + height};
}

engine::Vec2 GoldRushGameOver::getResultSprite_show() {
    const float height = kResultWidth * kResultAspect * frameSize().width;
    // For a height of 216 the centre stops 270 below the top, leaving 162 free above the box.
    return {0.5f * frameSize().width, frameSize().height - 1.25f * height};
}

engine::Vec2 GoldRushGameOver::getResultSprite_share() { return {0.5f * frameSize().width, 0.6f * frameSize().height}; }

void GoldRushGameOver::animateOnEnter() {
    const engine::Size frame = frameSize();
    bottomButtons_->setPosition(bottomButtonsHidden());
    bottomButtons_->runAction(springTo({0.5f * frame.width, 0.225f * frame.height}));
    engine::Sprite* result = getResultSprite();
    result->setPosition(getResultSprite_hide());
    result->runAction(springTo(getResultSprite_show()));
    if (perfect_) getPerfectBadge()->setVisible(true);
}

void GoldRushGameOver::animateOnExit(std::function<void()> done) {
    getResultSprite()->runAction(springTo(getResultSprite_hide()));
    // `done` hangs on the bar's 0.3 s move alone, so it runs while the result's 0.8 s spring is
    // still under way.
    bottomButtons_->runAction(
        engine::Sequence::create(engine::EaseIn::create(engine::MoveTo::create(0.3f, bottomButtonsHidden()), 2.4f),
                                 engine::CallFunc::create([done = std::move(done)] {
                                     if (done) done();
                                 })));
}
