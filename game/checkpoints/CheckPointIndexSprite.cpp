/*
 * Draws one checkpoint circle whose picture, number and light beams are built on first use by
 * their getters. setCompleted() swaps the picture by state and, for state 2, brings out the beams,
 * with endless motion if animated. The parts take their size and place from the content size when
 * they are built, so it has to be set first, as createWithSize() does.
 */
#include "game/checkpoints/CheckPointIndexSprite.h"

#include <string>

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
// Indexed by the state given to setCompleted(), so the order of the pictures matters.
constexpr const char* kStatePictures[] = {"checkpoints/checkpoint_black_border.png",
                                          "checkpoints/checkpoint_orange_border.png",
                                          "checkpoints/checkpoint_active.png"};

}  // namespace

CheckPointIndexSprite* CheckPointIndexSprite::createWithSize(const engine::Size& size) {
    auto* circle = engine::createRef<CheckPointIndexSprite>();
    if (circle) circle->setContentSize(size);
    return circle;
}

engine::Sprite* CheckPointIndexSprite::getBgSprite() {
    if (bg_) return bg_;
    const engine::Size size = getContentSize();
    bg_ = engine::Sprite::create(kStatePictures[0]);
    bg_->setScale(node_fit::scaleToHeight(bg_, size.height));
    bg_->setPosition(0.5f * size.width, 0.5f * size.height);
    // Order 1 keeps the circle over the beams, which are added without an order, and under the
    // number at order 2.
    addChild(bg_, 1);
    return bg_;
}

engine::Label* CheckPointIndexSprite::getLabel() {
    if (label_) return label_;
    const engine::Size size = getContentSize();
    label_ = engine::Label::createWithTTF("0", kFont, SpaceDirector::getInstance()->getScaledFontSize(30));
    label_->setColor({247, 131, 35});
    label_->setPosition(0.5f * size.width, 0.425f * size.height);
    label_->setScale(node_fit::scaleToHeight(label_, 0.45f * size.height));
    addChild(label_, 2);
    return label_;
}

engine::Sprite* CheckPointIndexSprite::getLightBeams() {
    if (beams_) return beams_;
    const engine::Size size = getContentSize();
    beams_ = engine::Sprite::create("checkpoints/light_beams.png");
    beams_->setPosition(0.5f * size.width, 0.5f * size.height);
    beams_->setScale(node_fit::scaleToWidth(beams_, 3 * size.width));
    // Stays hidden until setCompleted() gets state 2, even if something asks for the beams
    // earlier.
    beams_->setVisible(false);
    addChild(beams_);
    return beams_;
}

void CheckPointIndexSprite::setIndexNumber(int number) { getLabel()->setString(std::to_string(number)); }

void CheckPointIndexSprite::setCompleted(int state, bool animated) {
    // Any other state leaves the circle as it was.
    if (state < 0 || state > 2) return;
    // State 1 counts as well, so isCompleted() is already true for a circle that is merely
    // reached.
    completed_ = state != 0;
    engine::Sprite* bg = getBgSprite();
    bg->setTexture(kStatePictures[state]);
    // The new picture may differ in size from the last, so the scale is worked out again.
    bg->setScale(node_fit::scaleToHeight(bg, getContentSize().height));
    if (state != 2) return;

    engine::Sprite* beams = getLightBeams();
    beams->setVisible(true);
    if (!animated) return;
    // The animated form shows the lit circle without its number.
    getLabel()->setVisible(false);
    const float beamsWidth = beams->getContentSize().width;
    // Taken from the unscaled width, before the scale drops to 0: a circle 50 high with beams 300
    // wide grows them to 3 * 50 / 300 = 0.5.
    const float beamsScale = beamsWidth > 0 ? 3 * getContentSize().height / beamsWidth : 1;
    beams->setScale(0);
    beams->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(1.25f, beamsScale), 1));
    // Turns once every 15 seconds, alongside the growing.
    beams->runAction(engine::RepeatForever::create(engine::RotateBy::create(15, 360)));
    // Both ends of the pulse are set from this fitted scale, so repeating it never makes the
    // circle drift in size.
    const float scale = bg->getScale();
    bg->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f * scale), engine::ScaleTo::create(0.5f, scale))));
}
