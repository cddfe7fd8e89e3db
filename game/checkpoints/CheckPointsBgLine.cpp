/*
 * Draws one horizontal bar out of a black rectangle and up to three child sprites, which are made
 * lazily. The children take their sizes from the content size at that moment, so the bar must have
 * its final size before setPercent or getFillBg is first called. Progress is purely the fill's x
 * scale.
 */
#include "game/checkpoints/CheckPointsBgLine.h"

#include "engine/core/Actions.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kCap = "checkpoints/rounded_line_beginning.png";
const engine::Color3B kFillColor{255, 224, 56};

engine::Sprite* roundedCap(const engine::Color3B& color, float anchorX, float height) {
    engine::Sprite* cap = engine::Sprite::create(kCap);
    cap->setColor(color);
    cap->setAnchorPoint({anchorX, 0.5f});
    cap->setScale(node_fit::scaleToHeight(cap, height));
    return cap;
}

}  // namespace

CheckPointsBgLine* CheckPointsBgLine::createWithSize(const engine::Size& size) {
    auto* line = engine::createRef<CheckPointsBgLine>();
    if (!line) return nullptr;
    line->setTextureRect({0, 0, size.width, size.height});
    line->setColor(engine::Color3B::BLACK);
    line->setOpacity(255);
    return line;
}

engine::Sprite* CheckPointsBgLine::getFillBg() {
    // The fill and its yellow cap are made together, so this one test covers both.
    if (fill_) return fill_;
    const engine::Size size = getContentSize();
    fill_ = engine::Sprite::create();
    fill_->setTextureRect({0, 0, size.width, 0.65f * size.height});
    fill_->setColor(kFillColor);
    fill_->setAnchorPoint({0, 0.5f});
    fill_->setPosition(0, 0.5f * size.height);
    addChild(fill_);
    // The cap is a sibling of the fill, not its child, because the fill's x scale would squash it.
    yellowCap_ = roundedCap(kFillColor, 0.9f, 0.65f * size.height);
    yellowCap_->setPosition(0, 0.5f * size.height);
    addChild(yellowCap_);
    return fill_;
}

void CheckPointsBgLine::setPercent(float percent, bool animated, float duration) {
    const engine::Size size = getContentSize();
    if (!blackCap_) {
        blackCap_ = roundedCap(engine::Color3B::BLACK, 1, size.height);
        blackCap_->setPosition(0, 0.5f * size.height);
        addChild(blackCap_);
    }
    // This call also creates yellowCap_, which the last line of this method uses without a test.
    engine::Sprite* fill = getFillBg();
    // 40 percent becomes an x scale of 0.4.
    const float fraction = percent * 0.01f;
    if (animated) {
        fill->runAction(engine::EaseInOut::create(engine::ScaleTo::create(duration, fraction, 1), duration));
    } else {
        fill->setScaleX(fraction);
    }
    yellowCap_->setVisible(percent > 0);
}
