/*
 * Runs groups of actions as one action: in a row, side by side, a fixed number of times or without
 * end. Sequence, Spawn and Repeat turn their own progress into a time or a round count and drive
 * their children through startWithTarget(), update() and stop(), while RepeatForever passes the
 * frame time on through step(). Each one retains its children and releases them in its destructor.
 * A child's update may stop the whole group, so target_ is checked again after such calls before
 * anything more is touched.
 */
#include "engine/core/CompositeActions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Retained copies of the non-null entries; logs the null ones.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions, const char* who) {
    std::vector<FiniteTimeAction*> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            log("%s: null action in the list; skipped", who);
            continue;
        }
        action->retain();
        kept.push_back(action);
    }
    return kept;
}

// The copies are not retained here; the composite built from them takes its own references through
// retainAll().
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    for (FiniteTimeAction* action : actions) copies.push_back(static_cast<FiniteTimeAction*>(action->clone()));
    return copies;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) action->release();
    actions.clear();
}

// Progress of a child of length `duration` that started `since` seconds ago.
float childProgress(float since, float duration) {
    // A zero-length child counts as complete at once, which also avoids dividing by zero. An
    // infinite `since` clamps to 1.
    if (duration <= 0) return 1;
    return std::clamp(since / duration, 0.0f, 1.0f);
}
}  // namespace

// --- Sequence ----------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Sequence>(actions); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    // The references taken by retainAll() pass to parts_ and are given back one by one in the
    // destructor. Start times are running sums: lengths 1, 0 and 2 start at 0, 1 and 1, for a
    // total of 3.
    for (FiniteTimeAction* action : retainAll(actions, "Sequence")) {
        parts_.push_back(Part{action, total});
        total += action->getDuration();
    }
    return initWithDuration(total);
}

Sequence::~Sequence() {
    for (Part& part : parts_) part.action->release();
}

// Children and tag are copied but not the progress, so a clone made in mid-run begins at its first
// part.
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(parts_.size());
    for (const Part& part : parts_) copies.push_back(static_cast<FiniteTimeAction*>(part.action->clone()));
    Sequence* copy = create(copies);
    if (copy) copy->setTag(getTag());
    return copy;
}

// No child is started here; advanceTo() starts each one when its turn comes, so it begins from the
// state its predecessor left.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    running_ = nullptr;
}

void Sequence::stop() {
    // Just the part in progress needs stopping: earlier ones were stopped when they ended, and
    // later ones have not started.
    if (running_) running_->stop();
    running_ = nullptr;
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    // At the end every remaining child completes, whatever rounding says.
    const float now = progress >= 1 ? std::numeric_limits<float>::infinity() : progress * duration_;
    // The usual frame stays within the running part and skips the loop. At the end `now` is
    // infinite, so this test fails and advanceTo() finishes what is left.
    if (running_ && now < runningEnd_) {
        return running_->update(childProgress(now - runningStart_, running_->getDuration()));
    }
    advanceTo(now);
}

void Sequence::advanceTo(float now) {
    while (target_ && current_ < parts_.size()) {
        // With lengths 1, 0 and 2, a jump to now = 1.5 gives the first two parts update(1) and
        // stop(), then starts the third at (1.5 - 1) / 2 = 0.25. No part is skipped, however long
        // the frame.
        const Part& part = parts_[current_];
        FiniteTimeAction* child = part.action;
        if (!running_) {
            child->startWithTarget(target_);
            running_ = child;
            runningStart_ = part.start;
            runningEnd_ = part.start + child->getDuration();
        }
        // The comparison is strict, so a part that ends exactly at `now` completes in this frame
        // and the next one starts in it too.
        if (now < runningEnd_) {
            child->update(childProgress(now - runningStart_, child->getDuration()));
            return;
        }
        child->update(1);
        // The child's step may have stopped the whole sequence.
        if (!target_) return;
        // Clearing running_ after the stop keeps a later Sequence::stop() from stopping this child
        // a second time.
        child->stop();
        running_ = nullptr;
        ++current_;
    }
}

// --- Spawn -------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    // An empty list is accepted and gives a length of 0. finished_ runs parallel to actions_, one
    // flag per child.
    actions_ = retainAll(actions, "Spawn");
    float longest = 0;
    for (FiniteTimeAction* action : actions_) longest = std::max(longest, action->getDuration());
    finished_.assign(actions_.size(), 0);
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies = cloneAll(actions_);
    Spawn* copy = create(copies);
    if (copy) copy->setTag(getTag());
    return copy;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Children that finished early were already stopped by update(), so they are left out
        // here.
        if (!finished_[i] && actions_[i]->getTarget()) actions_[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    // Lengths 1 and 2 at progress 0.5 give now = 1: the first child reaches 1 and is stopped, the
    // second gets 0.5. At the end, infinity takes every unfinished child to 1 regardless of
    // rounding.
    const float now = progress >= 1 ? std::numeric_limits<float>::infinity() : progress * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* child = actions_[i];
        const float t = childProgress(now, child->getDuration());
        child->update(t);
        // If the child's update stopped the Spawn, stop() has already dealt with this child
        // because its flag was still 0, so it must not be stopped again.
        if (t >= 1 && target_) {
            finished_[i] = 1;
            child->stop();
        }
    }
}

// --- Repeat ------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createRef<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    // A refused init leaves inner_ null, which is why the destructor checks it.
    if (action == nullptr) {
        log("Repeat: null action; not created");
        return false;
    }
    action->retain();
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const {
    Repeat* copy = create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
    if (copy) copy->setTag(getTag());
    return copy;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float progress) {
    const float innerDuration = inner_->getDuration();
    // Rounds completed by now; all of them at the end.
    unsigned due = times_;
    // `due` is the number of whole rounds and `local` the part of the next one: 3 times at
    // progress 0.5 is 1.5 rounds, so due = 1 and local = 0.5. At the end, or with a zero-length
    // inner action, `due` stays at times_ and the remaining rounds all run in this call.
    float local = 1;
    if (progress < 1 && innerDuration > 0) {
        const float rounds = std::max(0.0f, progress) * static_cast<float>(times_);
        due = std::min(times_, static_cast<unsigned>(std::floor(rounds)));
        local = rounds - static_cast<float>(due);
    }
    // Rounds passed over by a long frame still run in full, each with its own start, update(1) and
    // stop, so instant actions inside are not lost.
    while (target_ && completed_ < due) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
    // On an exact round boundary `local` is 0, so the next round starts in the same frame in which
    // the last one ended.
    if (target_ && completed_ < times_ && progress < 1) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        inner_->update(local);
    }
}

// --- RepeatForever -----------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createRef<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (action == nullptr) {
        log("RepeatForever: null action; not created");
        return false;
    }
    action->retain();
    inner_ = action;
    return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    RepeatForever* copy = create(static_cast<ActionInterval*>(inner_->clone()));
    if (copy) copy->setTag(getTag());
    return copy;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // An inner action without a target is not running, as between the stop and restart in
    // startOver().
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    // The inner action keeps its own clock through step(), since startOver() needs its elapsed
    // time to work out the overshoot.
    inner_->step(dt);
    if (target_ && inner_->isDone()) startOver();
}

void RepeatForever::startOver() {
    // Rounds that ended within this frame start over with the time left; a
    // frame never covers more than a bounded number of rounds.
    for (int rounds = 0; target_ && inner_->isDone() && rounds < 1000; ++rounds) {
        const float duration = inner_->getDuration();
        // The overshoot is read before the action is stopped and restarted: a 0.5 s round at 0.6 s
        // elapsed hands 0.1 s to the next one.
        float left = std::max(0.0f, inner_->getElapsed() - duration);
        inner_->stop();
        if (!target_) return;
        inner_->startWithTarget(target_);
        if (duration <= 0) return;  // a zero-length round: once per frame
        inner_->step(left);
    }
}

}  // namespace engine
