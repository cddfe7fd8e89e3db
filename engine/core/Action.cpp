/*
 * Implements the shared life cycle of actions: startWithTarget() binds and resets, step() advances
 * time and calls update(), isDone() reports the end, and stop() unbinds. Intervals turn elapsed
 * time into progress, while instants perform once. Memory comes from the shared small-object pool.
 */
#include "engine/core/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SmallObjectPool.h"

namespace engine {

void* Action::operator new(std::size_t size) { return SmallObjectPool::actions().allocateOrThrow(size); }

void* Action::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return SmallObjectPool::actions().allocate(size);
}

void Action::operator delete(void* memory, std::size_t size) noexcept {
    SmallObjectPool::actions().deallocate(memory, size);
}

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

void FiniteTimeAction::setDuration(float seconds) {
    // NaN compares false with everything, so the finite check is what catches it.
    if (!std::isfinite(seconds) || seconds < 0) {
        log("Action: duration %g is not a non-negative time; using 0", static_cast<double>(seconds));
        seconds = 0;
    }
    duration_ = seconds;
}

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

// Without started_, a zero-duration action would count as done before its first step and never
// reach update(1).
bool ActionInterval::isDone() const { return started_ && elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::step(float dt) {
    // The first step counts: an action run during a frame has lived through it.
    started_ = true;
    // A negative dt adds nothing, so elapsed time never runs backwards.
    elapsed_ += std::max(0.0f, dt);
    const bool ended = elapsed_ + kTimeEpsilon >= duration_;
    // With a duration of 2 and 0.5 elapsed, progress is 0.25. A zero duration has always ended
    // here, so it is never divided by.
    update(ended ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) { update(1); }

void ActionInstant::update(float) {
    if (done_) return;
    // Set before perform(), so an update() made from inside it does nothing.
    done_ = true;
    if (target_) perform();
}

}  // namespace engine
