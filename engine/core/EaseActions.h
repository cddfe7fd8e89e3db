/*
 * Declares the timing wrappers as a small class tree in which the base owns the wrapped action and
 * each leaf supplies one curve. ActionEase takes over the interval callbacks and leaves a single
 * pure virtual hook, ease(), for the curve. The layer below it holds what a family of curves
 * shares: a rate, a period or nothing. Leaves add a typed create(), a clone() and their curve, so
 * a new ease needs no playback code of its own.
 */
#pragma once
// Eases reshape the timing of the action they wrap: create(action, …) returns an
// ease that lasts as long as `action` and feeds it eased progress.
#include "engine/core/Action.h"

namespace engine {

// Abstract, because ease() has no body here; only the leaf classes can be created.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    // Borrowed pointer: the ease holds the reference, so retain the action if it must outlive the
    // ease. It is null before an action has been set.
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    // Protected, so code outside the hierarchy cannot delete an ease through an ActionEase pointer
    // while others still hold references.
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action);
    // Maps linear progress t to eased progress. It is const, so a curve cannot keep state between
    // frames and must depend on t and the stored parameters.
    virtual float ease(float t) const = 0;

    ActionInterval* inner_ = nullptr;  // retained
};

// Eases with a rate (the power of the curve).
class EaseRateAction : public ActionEase {
public:
    bool init(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 2;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    // Narrows the return type, so a caller that holds an EaseIn gets an EaseIn back without a
    // cast; the other leaves do the same.
    EaseIn* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;

protected:
    float ease(float t) const override;
};

// Elastic eases with a period (0.3 unless given).
class EaseElastic : public ActionEase {
public:
    bool init(ActionInterval* action, float period);
    float getPeriod() const { return period_; }

protected:
    // The same 0.3 is repeated as the default argument of the three elastic create() functions, so
    // change them together.
    float period_ = 0.3f;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    EaseElasticIn* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticInOut* clone() const override;

protected:
    float ease(float t) const override;
};

// Eases without parameters.
class EaseSimple : public ActionEase {
public:
    // Gives callers outside the hierarchy a way to the protected initWithAction() and passes its
    // result on; there is no parameter to store.
    bool init(ActionInterval* action) { return initWithAction(action); }
};

class EaseBounceIn : public EaseSimple {
public:
    static EaseBounceIn* create(ActionInterval* action);
    EaseBounceIn* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseBounceOut : public EaseSimple {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseBounceInOut : public EaseSimple {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    EaseBounceInOut* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseSineIn : public EaseSimple {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseSineOut : public EaseSimple {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseSineInOut : public EaseSimple {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
