/*
 * Shows a score beside an icon and moves it to a new value, at once or by counting. An animated
 * change schedules up to 30 delayed steps, each of which calls setScore() again without animation.
 * A start from 0 or 1 fades the label instead of counting. The icon and label are built on first
 * use from the content size, which createWithSize() sets beforehand.
 */
#include "game/checkpoints/CheckPointScoreIndicator.h"

#include <string>

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr int kCountSteps = 30;
}  // namespace

CheckPointScoreIndicator* CheckPointScoreIndicator::createWithSize(const engine::Size& size) {
    auto* badge = engine::createRef<CheckPointScoreIndicator>();
    if (badge) badge->setContentSize(size);
    return badge;
}

engine::Sprite* CheckPointScoreIndicator::getIcon() {
    if (icon_) return icon_;
    const engine::Size size = getContentSize();
    icon_ = engine::Sprite::create("checkpoints/runner_icon.png");
    icon_->setScale(node_fit::scaleToWidth(icon_, size.width));
    icon_->setPosition(0.5f * size.width, 0.5f * size.height);
    addChild(icon_);
    return icon_;
}

engine::Label* CheckPointScoreIndicator::getLabel() {
    if (label_) return label_;
    const engine::Size size = getContentSize();
    label_ = engine::Label::createWithTTF("0", kFont, SpaceDirector::getInstance()->getScaledFontSize(45));
    label_->setColor(engine::Color3B::BLACK);
    // Anchored at its right edge, the number grows to the left and never runs into the icon.
    label_->setAnchorPoint({1, 0.5f});
    label_->setPosition(-0.1f * size.width, 0.425f * size.height);
    label_->setScale(node_fit::scaleToHeight(label_, 0.65f * size.height));
    addChild(label_, 1);
    return label_;
}

void CheckPointScoreIndicator::fadeLabelAfter(float delay) {
    getLabel()->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(0.3f, 0)));
}

void CheckPointScoreIndicator::setScore(int value, bool animated, float duration, bool force) {
    const int old = shownScore_;
    if (value == old && !force) return;
    // Holds the target from here on, so asking for the same score again before the first step runs
    // does nothing.
    shownScore_ = value;
    if (!animated) {
        getIcon()->setVisible(true);
        getLabel()->setString(std::to_string(value));
        return;
    }
    if (old == 0 || old == 1) {
        if (old == 1) getLabel()->setString("0");
        fadeLabelAfter(0.5f);
        return;
    }
    // Small scores count faster: a count from 2 is over in about a third of the time.
    if (old == 2) duration *= 0.35f;
    // From 3 to 10 a count of 2 seconds takes 1.5; above 10 it keeps the full duration.
    if (old >= 3 && old <= 10) duration *= 0.75f;
    // Negative when counting down: from 10 to 4 it is -0.2.
    const float step = static_cast<float>(value - old) / kCountSteps;
    float running = static_cast<float>(old);
    for (int i = 0; i < kCountSteps; ++i) {
        running += step;
        const bool last = i == kCountSteps - 1;
        // The last step shows the exact target, so rounding in the running sum cannot spoil the
        // result.
        const int shown = last ? value : static_cast<int>(running);
        // Keeps the target for the last step. From 10 to 4, i = 25 reaches 4.8, which is cut to 4
        // and skipped.
        if (!last && shown == value) continue;
        auto* showStep = engine::CallFunc::create([this, shown] {
            // Forced because the step may match the stored score: from 5 to 4 every earlier step
            // is skipped, and the last one shows the 4 already stored.
            setScore(shown, false, 1, true);
            if (shown == 0) getLabel()->runAction(engine::FadeTo::create(0.3f, 0));
        });
        // The steps are separate actions started together and differ just in delay: over 1.5
        // seconds they lie 0.05 apart, the last at 1.45.
        auto* count = engine::Sequence::create(engine::DelayTime::create(duration / kCountSteps * i), showStep);
        count->setTag(kCountActionTag);
        runAction(count);
    }
}
