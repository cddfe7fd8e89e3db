/*
 * Lays out three bars, two numbered circles and a runner badge, and shows the stored progress as
 * soon as it is created. `setToData` then moves the badge and the fill from there to new data, and
 * `setCompleted` lights the right circle; the caller decides when, as `setToData` does not look at
 * the `completed` field.
 */
#include "game/checkpoints/CheckPointsLine.h"

#include <algorithm>

#include "engine/core/Actions.h"

CheckPointsLine* CheckPointsLine::createWithSize(const engine::Size& size) {
    auto* line = engine::createRef<CheckPointsLine>();
    if (!line) return nullptr;
    // The size must be set before `configure`, which derives the whole layout from it.
    line->setContentSize(size);
    line->configure();
    return line;
}

float CheckPointsLine::getPointMargin() const { return 0.15f * getContentSize().width; }

int CheckPointsLine::percentOf(const CheckPointsData& data) {
    // Also keeps the division below from dividing by zero.
    if (data.targetScore <= 0) return 0;
    // Integer division, as the bar shows whole percents; a damaged negative score fills nothing.
    return std::clamp(data.checkpointScore * 100 / data.targetScore, 0, 100);
}

// Needs `middleBar_` in place and anchored at its centre, since the left end is found by taking
// off half the width.
float CheckPointsLine::badgeXAt(int percent) const {
    const float width = middleBar_->getContentSize().width;
    return middleBar_->getPosition().x - 0.5f * width + static_cast<float>(percent) * 0.01f * width;
}

void CheckPointsLine::configure() {
    const engine::Size size = getContentSize();
    const float w = size.width, h = size.height, margin = getPointMargin();
    const engine::Size barSize{w - 2 * margin - h, 0.2f * h};
    auto addBar = [&](float anchorX, float x) {
        CheckPointsBgLine* bar = CheckPointsBgLine::createWithSize(barSize);
        bar->setAnchorPoint({anchorX, 0.5f});
        bar->setPosition(x, 0.5f * h);
        bar->setPercent(0, false, 0);
        addChild(bar);
        return bar;
    };
    leftBar_ = addBar(1, margin - 0.5f * h);  // runs leftwards from the left circle
    middleBar_ = addBar(0.5f, 0.5f * w);      // joins the two circles exactly
    rightBar_ = addBar(0, w - margin + 0.5f * h);

    auto addCircle = [&](float x) {
        CheckPointIndexSprite* circle = CheckPointIndexSprite::createWithSize({h, h});
        circle->setPosition(x, 0.5f * h);
        addChild(circle);
        return circle;
    };
    leftCircle_ = addCircle(margin);
    rightCircle_ = addCircle(w - margin);

    indicator_ = CheckPointScoreIndicator::createWithSize({0.1f * w, 0.1f * w});
    indicator_->setAnchorPoint({0.65f, 0});
    // Its foot on the circles' top edge: lower, it hid the number of the circle it
    // stands at (0 % and 100 % put it right over one).
    indicator_->setPosition(leftCircle_->getPosition().x, h);
    addChild(indicator_);

    creationData_ = *CheckPoints::getCheckPointsData();
    leftCircle_->setCompleted(1, false);
    leftCircle_->setIndexNumber(creationData_.checkpointIndex);
    rightCircle_->setCompleted(0, false);
    rightCircle_->setIndexNumber(creationData_.nextCheckpointIndex);

    const int percent = percentOf(creationData_);
    // At 30 points of 75 the percentage is 40, which in that layout puts the badge at 110 + 0.4 *
    // 380 = 262.
    indicator_->setPositionX(badgeXAt(percent));
    indicator_->setScore(creationData_.checkpointScore, false, 1, true);
    middleBar_->setPercent(static_cast<float>(percent), false, 1);
    leftBar_->setPercent(100, false, 1);
    rightBar_->setPercent(0, false, 1);

    // The very first checkpoint has nothing behind it.
    if (creationData_.checkpointIndex == 0) {
        leftBar_->setVisible(false);
        leftCircle_->setVisible(false);
    }
}

void CheckPointsLine::setToData(const CheckPointsData& data, bool, std::function<void()> done) {
    shownData_ = data;
    const int percent = percentOf(data);
    // Lasts 2 seconds, like the fill below, so badge and bar arrive together. The walk starts
    // wherever the badge stands now.
    auto* walk =
        engine::EaseInOut::create(engine::MoveTo::create(2, {badgeXAt(percent), indicator_->getPosition().y}), 2);
    indicator_->runAction(engine::Sequence::create(walk, engine::CallFunc::create([done] {
                                                       if (done) done();
                                                   })));
    // Sets the attempt's points at once, because the countdown on the next line starts from the
    // score shown. It reaches 0 in at most 1.5 seconds, before the walk ends.
    indicator_->setScore(data.lastScore, false, 1, true);
    indicator_->setScore(0, true, 1.5f, true);
    middleBar_->setPercent(static_cast<float>(percent), true, 2);
}

void CheckPointsLine::setCompleted(bool completed) {
    // False leaves everything as it is; it does not bring back a badge already shrunk.
    if (!completed) return;
    indicator_->runAction(engine::ScaleTo::create(0.25f, 0));
    rightCircle_->setCompleted(2, true);
}
