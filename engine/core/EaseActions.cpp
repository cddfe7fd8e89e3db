/*
 * Wraps an interval action and bends its progress through an easing curve while the total length
 * stays the same. ActionEase does the shared work of holding, starting, stopping and updating the
 * inner action, and each concrete class supplies its curve through ease(), which forwards to a
 * function in easing::. Curves with a rate or a period store it through EaseRateAction or
 * EaseElastic; the others need nothing but the inner action.
 */
#include "engine/core/EaseActions.h"

#include "engine/core/Easing.h"
#include "engine/core/Log.h"

namespace engine {

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

// The wrapper takes the inner action's length as it is now and holds one reference, given back in
// the destructor. On null it fails with inner_ unset, hence the check there.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        log("Ease: null action; not created");
        return false;
    }
    setDuration(action->getDuration());
    action->retain();
    inner_ = action;
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action gets the same target, because it is the one that changes the node; the
    // wrapper just feeds it progress.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Skips an inner action that has no target and so is not running.
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    // The inner action is driven through update() and not step(), so its timing comes wholly from
    // the eased value, which is passed on unclamped. Without a target nothing is forwarded.
    if (target_) inner_->update(ease(progress));
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
    // Stored as given, with no range check; the curve receives it unchanged on every update.
    rate_ = rate;
    return initWithAction(action);
}

bool EaseElastic::init(ActionInterval* action, float period) {
    period_ = period;
    return initWithAction(action);
}

namespace {
// Rebuilds the same concrete class around a clone of the inner action, then copies the tag. `args`
// must repeat what that class's init takes after the action: an EaseIn with rate 2 is recreated
// from the inner clone and 2. A class that gains a parameter has to pass it here too, or its
// clones lose it.
template <class T, class... Args>
T* cloneEase(const T& self, ActionInterval* inner, Args... args) {
    T* copy = createRef<T>(static_cast<ActionInterval*>(inner->clone()), args...);
    if (copy) copy->setTag(self.getTag());
    return copy;
}
}  // namespace

// clang-format off
EaseIn* EaseIn::create(ActionInterval* a, float rate) { return createRef<EaseIn>(a, rate); }
EaseIn* EaseIn::clone() const { return cloneEase(*this, inner_, rate_); }
float EaseIn::ease(float t) const { return easing::easeIn(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* a, float rate) { return createRef<EaseOut>(a, rate); }
EaseOut* EaseOut::clone() const { return cloneEase(*this, inner_, rate_); }
float EaseOut::ease(float t) const { return easing::easeOut(t, rate_); }

EaseInOut* EaseInOut::create(ActionInterval* a, float rate) { return createRef<EaseInOut>(a, rate); }
EaseInOut* EaseInOut::clone() const { return cloneEase(*this, inner_, rate_); }
float EaseInOut::ease(float t) const { return easing::easeInOut(t, rate_); }

// The elastic classes follow the same pattern with period_ in place of rate_, so their clones keep
// the period.
EaseElasticIn* EaseElasticIn::create(ActionInterval* a, float period) { return createRef<EaseElasticIn>(a, period); }
EaseElasticIn* EaseElasticIn::clone() const { return cloneEase(*this, inner_, period_); }
float EaseElasticIn::ease(float t) const { return easing::elasticIn(t, period_); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* a, float period) { return createRef<EaseElasticOut>(a, period); }
EaseElasticOut* EaseElasticOut::clone() const { return cloneEase(*this, inner_, period_); }
float EaseElasticOut::ease(float t) const { return easing::elasticOut(t, period_); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* a, float period) { return createRef<EaseElasticInOut>(a, period); }
EaseElasticInOut* EaseElasticInOut::clone() const { return cloneEase(*this, inner_, period_); }
float EaseElasticInOut::ease(float t) const { return easing::elasticInOut(t, period_); }

// From here on the curves have no parameter, so cloning needs just the inner action.
EaseBounceIn* EaseBounceIn::create(ActionInterval* a) { return createRef<EaseBounceIn>(a); }
EaseBounceIn* EaseBounceIn::clone() const { return cloneEase(*this, inner_); }
float EaseBounceIn::ease(float t) const { return easing::bounceIn(t); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* a) { return createRef<EaseBounceOut>(a); }
EaseBounceOut* EaseBounceOut::clone() const { return cloneEase(*this, inner_); }
float EaseBounceOut::ease(float t) const { return easing::bounceOut(t); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* a) { return createRef<EaseBounceInOut>(a); }
EaseBounceInOut* EaseBounceInOut::clone() const { return cloneEase(*this, inner_); }
float EaseBounceInOut::ease(float t) const { return easing::bounceInOut(t); }

EaseSineIn* EaseSineIn::create(ActionInterval* a) { return createRef<EaseSineIn>(a); }
EaseSineIn* EaseSineIn::clone() const { return cloneEase(*this, inner_); }
float EaseSineIn::ease(float t) const { return easing::sineIn(t); }

EaseSineOut* EaseSineOut::create(ActionInterval* a) { return createRef<EaseSineOut>(a); }
EaseSineOut* EaseSineOut::clone() const { return cloneEase(*this, inner_); }
float EaseSineOut::ease(float t) const { return easing::sineOut(t); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* a) { return createRef<EaseSineInOut>(a); }
EaseSineInOut* EaseSineInOut::clone() const { return cloneEase(*this, inner_); }
float EaseSineInOut::ease(float t) const { return easing::sineInOut(t); }
// clang-format on

}  // namespace engine
