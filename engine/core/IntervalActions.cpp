/*
 * Computes how a node moves, scales, turns, fades or tints as progress t runs towards 1. The init
 * methods store the goal and pass the duration on; startWithTarget reads the node's present state
 * as the start, and update works out the value from both. Calls must come in that order, since
 * update would otherwise use old start values. MoveBy, JumpBy and BezierBy also remember the
 * position they last set, so that movement made by others shifts their start, while MoveTo, JumpTo
 * and BezierTo work from a start that stays fixed.
 */
#include "engine/core/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {
// Not clamped: a t above 1 goes past the end, so 0 to 10 at 1.2 gives 12.
float lerp(float from, float to, float t) { return from + (to - from) * t; }

// Rounds to the nearest step, so 0 to 255 at 0.5 gives 127.5 and then 128. The clamp is needed for
// a t outside 0 to 1, because casting an out-of-range float to uint8_t is undefined.
uint8_t lerpChannel(uint8_t from, uint8_t to, float t) {
    const float v = std::round(lerp(from, to, t));
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

uint8_t clampChannel(float v) { return static_cast<uint8_t>(std::clamp(std::round(v), 0.0f, 255.0f)); }

// Each hop is the parabola 4 * frac * (1 - frac), which is 0 at both ends and 1 in the middle.
// With two jumps, height 10 and no delta, t 0.25 gives frac 0.5 and y 10, and t 0.5 gives frac 0
// and y 0, the landing between the hops.
Vec2 jumpOffset(const Vec2& delta, float height, int jumps, float t) {
    const float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    const float y = height * 4 * frac * (1 - frac) + delta.y * t;
    return {delta.x * t, y};
}

// Cubic Bernstein weights, which add up to 1: at t 0.5 they are 0.125, 0.375, 0.375 and 0.125. A t
// of 0 gives p0 and a t of 1 gives p3.
Vec2 bezierPoint(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
}  // namespace

// --- Move --------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createRef<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return cloneWithTag<MoveBy>(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin equal, so the first update sees outside movement only if the node really moved in
    // between.
    startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Movement made by others since the last step carries along.
    const Vec2 current = target_->getPosition();
    // With a delta of 100 along x, the step at t 0.25 leaves the node at 25. If another action
    // then shifts it to 35, the next step adds the difference of 10 to the start, and t 0.5 puts
    // the node at 60.
    startPosition_ += current - previousPosition_;
    // Remembered first, so that moving the node is the last thing this step does.
    previousPosition_ = t >= 1 ? startPosition_ + delta_ : startPosition_ + delta_ * t;
    target_->setPosition(previousPosition_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createRef<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    endPosition_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return cloneWithTag<MoveTo>(duration_, endPosition_); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not in init, so a queued action begins wherever the node is when its turn
    // comes.
    startPosition_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // At exactly 1 the stored end is used, which keeps rounding in the interpolation out of the
    // final position.
    target_->setPosition(t == 1 ? endPosition_ : startPosition_.lerp(endPosition_, t));
}

// --- Jump --------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createRef<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // Zero or negative counts become one hop.
    jumps_ = std::max(1, jumps);
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return cloneWithTag<JumpBy>(duration_, delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    const Vec2 current = target_->getPosition();
    startPosition_ += current - previousPosition_;
    const Vec2 next = t >= 1 ? startPosition_ + delta_ : startPosition_ + jumpOffset(delta_, height_, jumps_, t);
    target_->setPosition(next);
    previousPosition_ = next;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createRef<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    endPosition_ = position;
    height_ = height;
    jumps_ = std::max(1, jumps);
    return initWithDuration(duration);
}

JumpTo* JumpTo::clone() const { return cloneWithTag<JumpTo>(duration_, endPosition_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    // The same arc as in JumpBy, with the delta worked out from the end and the start at each
    // step.
    target_->setPosition(t == 1 ? endPosition_
                                : startPosition_ + jumpOffset(endPosition_ - startPosition_, height_, jumps_, t));
}

// --- Bezier ------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) { return createRef<BezierBy>(duration, config); }

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return cloneWithTag<BezierBy>(duration_, config_); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    const Vec2 current = target_->getPosition();
    startPosition_ += current - previousPosition_;
    // The curve begins at the origin because the control points are offsets from the start; the
    // result is then added to the start, which carries outside movement along.
    const Vec2 offset = t >= 1
                            ? config_.endPosition
                            : bezierPoint(Vec2{}, config_.controlPoint1, config_.controlPoint2, config_.endPosition, t);
    const Vec2 next = startPosition_ + offset;
    target_->setPosition(next);
    previousPosition_ = next;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) { return createRef<BezierTo>(duration, config); }

bool BezierTo::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierTo* BezierTo::clone() const { return cloneWithTag<BezierTo>(duration_, config_); }

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (!target_) return;
    // The control points are used as they are, so the curve's shape depends on where the node
    // stood at the start.
    target_->setPosition(
        t == 1 ? config_.endPosition
               : bezierPoint(startPosition_, config_.controlPoint1, config_.controlPoint2, config_.endPosition, t));
}

// --- Scale -------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return createRef<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createRef<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return cloneWithTag<ScaleTo>(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    // The inherited init puts the factors into endX_ and endY_, which startWithTarget later
    // replaces with real end scales; hence the factors also go into fields of their own.
    ScaleBy* action = createRef<ScaleBy>(duration, scaleX, scaleY);
    if (action) {
        action->factorX_ = scaleX;
        action->factorY_ = scaleY;
    }
    return action;
}

// Goes through create so that factorX_ and factorY_ are filled in, which init does not do; the tag
// is then copied by hand. endX_ and endY_ would be wrong to pass on, as a started action has
// overwritten them.
ScaleBy* ScaleBy::clone() const {
    ScaleBy* copy = create(duration_, factorX_, factorY_);
    if (copy) copy->setTag(getTag());
    return copy;
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first, because it reads the scales multiplied below. Starting at 0.5 with factor 2
    // ends at 1, and a second run from there ends at 2.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// --- Rotate ------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return createRef<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    endAngle_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return cloneWithTag<RotateTo>(duration_, endAngle_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod drops whole turns and keeps the sign: 725 becomes 5 and -90 stays -90.
    startAngle_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(endAngle_, 360.0f) - startAngle_;
    // From 350 to 10 the difference is -340, which becomes 20, so the node turns 20 degrees
    // forward and not 340 back. Exactly 180 either way is left as it is.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The end is the angle asked for (the same direction as start + diff).
    target_->setRotation(t == 1 ? endAngle_ : startAngle_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return createRef<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return cloneWithTag<RotateBy>(duration_, delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
}

void RotateBy::update(float t) {
    // There is no wrapping, so 720 makes two full turns. Each step sets an absolute angle, which
    // replaces rotation set by others since the start.
    if (target_) target_->setRotation(startAngle_ + delta_ * t);
}

// --- Fade --------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createRef<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    toOpacity_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return cloneWithTag<FadeTo>(duration_, toOpacity_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpChannel(fromOpacity_, toOpacity_, t));
}

// The inherited FadeTo init takes the 255; the fade begins at the node's present opacity, not at
// 0.
FadeIn* FadeIn::create(float duration) { return createRef<FadeIn>(duration, uint8_t{255}); }

FadeIn* FadeIn::clone() const { return cloneWithTag<FadeIn>(duration_, uint8_t{255}); }

FadeOut* FadeOut::create(float duration) { return createRef<FadeOut>(duration, uint8_t{0}); }

FadeOut* FadeOut::clone() const { return cloneWithTag<FadeOut>(duration_, uint8_t{0}); }

// --- Tint --------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) { return createRef<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return cloneWithTag<TintTo>(duration_, to_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({lerpChannel(from_.r, to_.r, t), lerpChannel(from_.g, to_.g, t), lerpChannel(from_.b, to_.b, t)});
}

TintBy* TintBy::create(float duration, int deltaR, int deltaG, int deltaB) {
    return createRef<TintBy>(duration, deltaR, deltaG, deltaB);
}

bool TintBy::init(float duration, int deltaR, int deltaG, int deltaB) {
    deltaR_ = deltaR;
    deltaG_ = deltaG;
    deltaB_ = deltaB;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return cloneWithTag<TintBy>(duration_, deltaR_, deltaG_, deltaB_); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // Each step adds to the start colour, so clamping does not build up: red 200 with a delta of
    // 100 reaches 250 at t 0.5 and is held at 255 by the end.
    target_->setColor({clampChannel(from_.r + deltaR_ * t), clampChannel(from_.g + deltaG_ * t),
                       clampChannel(from_.b + deltaB_ * t)});
}

// --- Delay -------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createRef<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return cloneWithTag<DelayTime>(duration_); }

}  // namespace engine
