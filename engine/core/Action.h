#pragma once
// Actions change a node over time. Each action is one-shot: run a clone to use
// the same description twice (`clone()` returns an autoreleased copy with the
// same tag). Durations are in seconds; a negative duration is logged and taken
// as zero, and a zero-duration action completes on its first step. Intervals
// end exactly at their end values.
#include <cstddef>
#include <new>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;

    // Actions live in their small-object pool, next to the other parts of
    // their animation (SmallObjectPool.h).
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory, std::size_t size) noexcept;

    // Binds the action to `target` and records its start values.
    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is stopped.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by `dt` seconds of the frame.
    virtual void step(float dt);
    // Sets the state at `progress` (0 start, 1 end; eases may pass values outside).
    // An action that runs outside code which may remove its node retains the
    // node around that call (as CallFunc does); a node that dies stops its
    // actions, leaving getTarget() null.
    virtual void update(float progress);

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // A fresh T made from `args`, carrying this action's tag: the body of clone().
    template <class T, class... Args>
    T* cloneWithTag(Args&&... args) const {
        T* copy = createRef<T>(std::forward<Args>(args)...);
        if (copy) copy->setTag(tag_);
        return copy;
    }

    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    // Stores a duration, logging and zeroing a negative or non-finite one.
    void setDuration(float seconds);
    float duration_ = 0;
};

// An action spread over its duration: each step advances the elapsed time and
// calls update(elapsed / duration), clamped to [0, 1].
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    bool initWithDuration(float seconds);

    // Frame times add up in double and an end within a microsecond counts as
    // reached, so a 0.5 s action at 60 fps ends on frame 30, not 31.
    double elapsed_ = 0;
    bool started_ = false;
};

// An action that happens at once: its first step completes it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    // Performs the action; called once with progress 1.
    void update(float progress) override;

protected:
    virtual void perform() = 0;
    bool done_ = false;
};

}  // namespace engine
