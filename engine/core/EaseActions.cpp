#include "engine/core/EaseActions.h"

#include "engine/core/Easing.h"
#include "engine/core/Log.h"

namespace engine {

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        log("Ease: null action; not created");
        return false;
    }
    setDuration(action->getDuration());
    action->retain();
    _inner = action;
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    if (_target) _inner->update(ease(progress));
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
    _rate = rate;
    return initWithAction(action);
}

bool EaseElastic::init(ActionInterval* action, float period) {
    _period = period;
    return initWithAction(action);
}

namespace {
template <class T, class... Args>
T* cloneEase(const T& self, ActionInterval* inner, Args... args) {
    T* copy = createRef<T>(static_cast<ActionInterval*>(inner->clone()), args...);
    if (copy) copy->setTag(self.getTag());
    return copy;
}
}  // namespace

// clang-format off
EaseIn* EaseIn::create(ActionInterval* a, float rate) { return createRef<EaseIn>(a, rate); }
EaseIn* EaseIn::clone() const { return cloneEase(*this, _inner, _rate); }
float EaseIn::ease(float t) const { return easing::easeIn(t, _rate); }

EaseOut* EaseOut::create(ActionInterval* a, float rate) { return createRef<EaseOut>(a, rate); }
EaseOut* EaseOut::clone() const { return cloneEase(*this, _inner, _rate); }
float EaseOut::ease(float t) const { return easing::easeOut(t, _rate); }

EaseInOut* EaseInOut::create(ActionInterval* a, float rate) { return createRef<EaseInOut>(a, rate); }
EaseInOut* EaseInOut::clone() const { return cloneEase(*this, _inner, _rate); }
float EaseInOut::ease(float t) const { return easing::easeInOut(t, _rate); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* a, float period) { return createRef<EaseElasticIn>(a, period); }
EaseElasticIn* EaseElasticIn::clone() const { return cloneEase(*this, _inner, _period); }
float EaseElasticIn::ease(float t) const { return easing::elasticIn(t, _period); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* a, float period) { return createRef<EaseElasticOut>(a, period); }
EaseElasticOut* EaseElasticOut::clone() const { return cloneEase(*this, _inner, _period); }
float EaseElasticOut::ease(float t) const { return easing::elasticOut(t, _period); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* a, float period) { return createRef<EaseElasticInOut>(a, period); }
EaseElasticInOut* EaseElasticInOut::clone() const { return cloneEase(*this, _inner, _period); }
float EaseElasticInOut::ease(float t) const { return easing::elasticInOut(t, _period); }

EaseBounceIn* EaseBounceIn::create(ActionInterval* a) { return createRef<EaseBounceIn>(a); }
EaseBounceIn* EaseBounceIn::clone() const { return cloneEase(*this, _inner); }
float EaseBounceIn::ease(float t) const { return easing::bounceIn(t); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* a) { return createRef<EaseBounceOut>(a); }
EaseBounceOut* EaseBounceOut::clone() const { return cloneEase(*this, _inner); }
float EaseBounceOut::ease(float t) const { return easing::bounceOut(t); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* a) { return createRef<EaseBounceInOut>(a); }
EaseBounceInOut* EaseBounceInOut::clone() const { return cloneEase(*this, _inner); }
float EaseBounceInOut::ease(float t) const { return easing::bounceInOut(t); }

EaseSineIn* EaseSineIn::create(ActionInterval* a) { return createRef<EaseSineIn>(a); }
EaseSineIn* EaseSineIn::clone() const { return cloneEase(*this, _inner); }
float EaseSineIn::ease(float t) const { return easing::sineIn(t); }

EaseSineOut* EaseSineOut::create(ActionInterval* a) { return createRef<EaseSineOut>(a); }
EaseSineOut* EaseSineOut::clone() const { return cloneEase(*this, _inner); }
float EaseSineOut::ease(float t) const { return easing::sineOut(t); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* a) { return createRef<EaseSineInOut>(a); }
EaseSineInOut* EaseSineInOut::clone() const { return cloneEase(*this, _inner); }
float EaseSineInOut::ease(float t) const { return easing::sineInOut(t); }
// clang-format on

}  // namespace engine
