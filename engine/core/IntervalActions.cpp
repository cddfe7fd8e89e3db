#include "engine/core/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {
float lerp(float from, float to, float t) { return from + (to - from) * t; }

uint8_t lerpChannel(uint8_t from, uint8_t to, float t) {
    const float v = std::round(lerp(from, to, t));
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

uint8_t clampChannel(float v) { return static_cast<uint8_t>(std::clamp(std::round(v), 0.0f, 255.0f)); }

Vec2 jumpOffset(const Vec2& delta, float height, int jumps, float t) {
    const float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    const float y = height * 4 * frac * (1 - frac) + delta.y * t;
    return {delta.x * t, y};
}

Vec2 bezierPoint(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
}  // namespace

// --- Move --------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createRef<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return cloneWithTag<MoveBy>(_duration, _delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Movement made by others since the last step carries along.
    const Vec2 current = _target->getPosition();
    _startPosition += current - _previousPosition;
    // Remembered first, so that moving the node is the last thing this step does.
    _previousPosition = t >= 1 ? _startPosition + _delta : _startPosition + _delta * t;
    _target->setPosition(_previousPosition);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createRef<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    _endPosition = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return cloneWithTag<MoveTo>(_duration, _endPosition); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void MoveTo::update(float t) {
    if (!_target) return;
    _target->setPosition(t == 1 ? _endPosition : _startPosition.lerp(_endPosition, t));
}

// --- Jump --------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createRef<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    _delta = delta;
    _height = height;
    _jumps = std::max(1, jumps);
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return cloneWithTag<JumpBy>(_duration, _delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    const Vec2 current = _target->getPosition();
    _startPosition += current - _previousPosition;
    const Vec2 next = t >= 1 ? _startPosition + _delta : _startPosition + jumpOffset(_delta, _height, _jumps, t);
    _target->setPosition(next);
    _previousPosition = next;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createRef<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    _endPosition = position;
    _height = height;
    _jumps = std::max(1, jumps);
    return initWithDuration(duration);
}

JumpTo* JumpTo::clone() const { return cloneWithTag<JumpTo>(_duration, _endPosition, _height, _jumps); }

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void JumpTo::update(float t) {
    if (!_target) return;
    _target->setPosition(t == 1 ? _endPosition
                                : _startPosition + jumpOffset(_endPosition - _startPosition, _height, _jumps, t));
}

// --- Bezier ------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) { return createRef<BezierBy>(duration, config); }

bool BezierBy::init(float duration, const BezierConfig& config) {
    _config = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return cloneWithTag<BezierBy>(_duration, _config); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = target->getPosition();
}

void BezierBy::update(float t) {
    if (!_target) return;
    const Vec2 current = _target->getPosition();
    _startPosition += current - _previousPosition;
    const Vec2 offset = t >= 1
                            ? _config.endPosition
                            : bezierPoint(Vec2{}, _config.controlPoint1, _config.controlPoint2, _config.endPosition, t);
    const Vec2 next = _startPosition + offset;
    _target->setPosition(next);
    _previousPosition = next;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) { return createRef<BezierTo>(duration, config); }

bool BezierTo::init(float duration, const BezierConfig& config) {
    _config = config;
    return initWithDuration(duration);
}

BezierTo* BezierTo::clone() const { return cloneWithTag<BezierTo>(_duration, _config); }

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void BezierTo::update(float t) {
    if (!_target) return;
    _target->setPosition(
        t == 1 ? _config.endPosition
               : bezierPoint(_startPosition, _config.controlPoint1, _config.controlPoint2, _config.endPosition, t));
}

// --- Scale -------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return createRef<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createRef<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return cloneWithTag<ScaleTo>(_duration, _endX, _endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    if (t == 1) {
        _target->setScale(_endX, _endY);
    } else {
        _target->setScale(lerp(_startX, _endX, t), lerp(_startY, _endY, t));
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* action = createRef<ScaleBy>(duration, scaleX, scaleY);
    if (action) {
        action->_factorX = scaleX;
        action->_factorY = scaleY;
    }
    return action;
}

ScaleBy* ScaleBy::clone() const {
    ScaleBy* copy = create(_duration, _factorX, _factorY);
    if (copy) copy->setTag(getTag());
    return copy;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

// --- Rotate ------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return createRef<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    _endAngle = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return cloneWithTag<RotateTo>(_duration, _endAngle); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = std::fmod(target->getRotation(), 360.0f);
    _diff = std::fmod(_endAngle, 360.0f) - _startAngle;
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}

void RotateTo::update(float t) {
    if (!_target) return;
    // The end is the angle asked for (the same direction as start + diff).
    _target->setRotation(t == 1 ? _endAngle : _startAngle + _diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return createRef<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    _delta = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return cloneWithTag<RotateBy>(_duration, _delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_startAngle + _delta * t);
}

// --- Fade --------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createRef<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    _toOpacity = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return cloneWithTag<FadeTo>(_duration, _toOpacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpChannel(_fromOpacity, _toOpacity, t));
}

FadeIn* FadeIn::create(float duration) { return createRef<FadeIn>(duration, uint8_t{255}); }

FadeIn* FadeIn::clone() const { return cloneWithTag<FadeIn>(_duration, uint8_t{255}); }

FadeOut* FadeOut::create(float duration) { return createRef<FadeOut>(duration, uint8_t{0}); }

FadeOut* FadeOut::clone() const { return cloneWithTag<FadeOut>(_duration, uint8_t{0}); }

// --- Tint --------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) { return createRef<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color) {
    _to = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return cloneWithTag<TintTo>(_duration, _to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor({lerpChannel(_from.r, _to.r, t), lerpChannel(_from.g, _to.g, t), lerpChannel(_from.b, _to.b, t)});
}

TintBy* TintBy::create(float duration, int deltaR, int deltaG, int deltaB) {
    return createRef<TintBy>(duration, deltaR, deltaG, deltaB);
}

bool TintBy::init(float duration, int deltaR, int deltaG, int deltaB) {
    _deltaR = deltaR;
    _deltaG = deltaG;
    _deltaB = deltaB;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return cloneWithTag<TintBy>(_duration, _deltaR, _deltaG, _deltaB); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    _target->setColor({clampChannel(_from.r + _deltaR * t), clampChannel(_from.g + _deltaG * t),
                       clampChannel(_from.b + _deltaB * t)});
}

// --- Delay -------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createRef<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return cloneWithTag<DelayTime>(_duration); }

}  // namespace engine
