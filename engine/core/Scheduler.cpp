#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {
namespace {
// Float frame times add up with rounding error; an interval counts as reached
// when the accumulated time is within this much of it.
constexpr double kTimeEpsilon = 1e-6;

double sanitizedSeconds(float seconds, const char* what) {
    if (!std::isfinite(seconds) || seconds < 0) {
        log("Scheduler::schedule: %s %g is not a non-negative time; using 0", what, static_cast<double>(seconds));
        return 0;
    }
    return seconds;
}
}  // namespace

Scheduler::Scheduler() {
    updates_.reserve(64);
    pendingUpdates_.reserve(16);
    timers_.reserve(64);
    pendingTimers_.reserve(16);
}

Scheduler::~Scheduler() = default;

// --- Updates -----------------------------------------------------------------

Scheduler::UpdateEntry* Scheduler::findUpdate(const Node* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target && !e.dead) return &e;
        }
    }
    return nullptr;
}

const Scheduler::UpdateEntry* Scheduler::findUpdate(const Node* target) const {
    return const_cast<Scheduler*>(this)->findUpdate(target);
}

void Scheduler::insertUpdate(const UpdateEntry& entry) {
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    updates_.insert(at, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (target == nullptr) {
        log("Scheduler::scheduleUpdate: null target; ignored");
        return;
    }
    paused = paused || isTargetPaused(target);
    if (UpdateEntry* existing = findUpdate(target)) {
        if (existing->priority == priority) {
            existing->paused = paused;
            return;
        }
        // A new priority: the entry moves, which is a removal plus an addition.
        existing->dead = true;
        hasDead_ = true;
    }
    const UpdateEntry entry{target, priority, nextOrder_++, paused, false};
    if (ticking_) {
        pendingUpdates_.push_back(entry);
    } else {
        removeDead();
        insertUpdate(entry);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* e = findUpdate(target)) {
        e->dead = true;
        hasDead_ = true;
        if (!ticking_) removeDead();
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const { return findUpdate(target) != nullptr; }

// --- Timers ------------------------------------------------------------------

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, const void* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (TimerEntry& t : *list) {
            if (t.target == target && !t.dead && t.key == key) return &t;
        }
    }
    return nullptr;
}

const Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::schedule(std::function<void(float)> callback, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused, Ref* keepAlive) {
    if (!callback) {
        log("Scheduler::schedule: empty callback for key \"%s\"; ignored", key.c_str());
        return;
    }
    const double safeInterval = sanitizedSeconds(interval, "interval");
    const double safeDelay = sanitizedSeconds(delay, "delay");
    paused = paused || isTargetPaused(target);
    if (TimerEntry* existing = findTimer(key, target)) {
        // Same key again: a fresh timer replaces the old one. The old entry is only
        // marked, since its callback may be the one running right now.
        existing->dead = hasDead_ = true;
        if (!ticking_) removeDead();
    }
    TimerEntry timer{std::move(callback), target, key,  keepAlive, safeInterval, safeDelay, 0, repeat, 0,
                     safeDelay > 0,       paused, false};
    (ticking_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (TimerEntry* t = findTimer(key, target)) {
        t->dead = true;
        hasDead_ = true;
        if (!ticking_) removeDead();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target && !e.dead) e.dead = hasDead_ = true;
        }
    }
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (TimerEntry& t : *list) {
            if (t.target == target && !t.dead) t.dead = hasDead_ = true;
        }
    }
    // A target that is gone must not leave its pause mark for a new object at its address.
    std::erase(pausedTargets_, target);
    if (!ticking_) removeDead();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (UpdateEntry& e : *list) e.dead = true;
    }
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (TimerEntry& t : *list) t.dead = true;
    }
    hasDead_ = true;
    pausedTargets_.clear();
    if (!ticking_) removeDead();
}

// --- Pausing -----------------------------------------------------------------

void Scheduler::pauseTarget(const void* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target) e.paused = true;
        }
    }
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (TimerEntry& t : *list) {
            if (t.target == target) t.paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* target) {
    std::erase(pausedTargets_, target);
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (UpdateEntry& e : *list) {
            if (e.target == target) e.paused = false;
        }
    }
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (TimerEntry& t : *list) {
            if (t.target == target) t.paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

// --- The tick ----------------------------------------------------------------

void Scheduler::runTimer(TimerEntry& timer, double dt) {
    timer.elapsed += dt;
    if (timer.waitingForDelay) {
        if (timer.elapsed + kTimeEpsilon < timer.delay) return;
        timer.elapsed -= timer.delay;
        timer.waitingForDelay = false;
        // The first run comes after the delay rather than after delay + interval.
        timer.elapsed = std::max(0.0, timer.elapsed);
        timer.callback(static_cast<float>(timer.delay));
        ++timer.timesRun;
        if (timer.dead) return;
        if (timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) {
            timer.dead = hasDead_ = true;
            return;
        }
        // With an interval, the remaining time counts toward the next run.
        if (timer.interval == 0) return;
    }
    if (timer.interval == 0) {
        timer.elapsed = 0;
        timer.callback(static_cast<float>(dt));
        ++timer.timesRun;
        if (!timer.dead && timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) {
            timer.dead = hasDead_ = true;
        }
        return;
    }
    // A long frame may cover several intervals: each one runs.
    while (!timer.dead && !timer.paused && timer.elapsed + kTimeEpsilon >= timer.interval) {
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        timer.callback(static_cast<float>(timer.interval));
        ++timer.timesRun;
        if (!timer.dead && timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) {
            timer.dead = hasDead_ = true;
        }
    }
}

void Scheduler::update(float dt) {
    if (ticking_) {
        log("Scheduler::update: called from inside a tick; ignored");
        return;
    }
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    dt *= timeScale_;
    ticking_ = true;

    // Index loops: entries are never erased during the tick, only marked dead,
    // and additions wait in the pending lists.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& e = updates_[i];
        if (e.dead || e.paused) continue;
        RefPtr<Node> keep(e.target);  // update() may remove the node from the scene
        e.target->update(dt);
    }

    if (betweenHook_) betweenHook_(dt);

    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].dead || timers_[i].paused) continue;
        RefPtr<Ref> keep(timers_[i].keepAlive);
        runTimer(timers_[i], dt);
    }

    ticking_ = false;
    removeDead();
    mergePending();
}

void Scheduler::mergePending() {
    for (const UpdateEntry& e : pendingUpdates_) {
        if (!e.dead) insertUpdate(e);
    }
    pendingUpdates_.clear();
    for (TimerEntry& t : pendingTimers_) {
        if (!t.dead) timers_.push_back(std::move(t));
    }
    pendingTimers_.clear();
}

namespace {

// Moves the dead entries of `list` to the end of `dead`, keeping the order of the living.
template <typename Entry>
void takeDead(std::vector<Entry>& list, std::vector<Entry>& dead) {
    const auto firstDead = std::stable_partition(list.begin(), list.end(), [](const Entry& e) { return !e.dead; });
    std::move(firstDead, list.end(), std::back_inserter(dead));
    list.erase(firstDead, list.end());
}

}  // namespace

void Scheduler::removeDead() {
    // Destroying an entry may release the last reference to a node (a callback that
    // kept it alive), whose cleanup unschedules more: the dead leave the lists first
    // and are destroyed afterwards, and what their destruction kills goes next round.
    if (removingDead_) return;
    removingDead_ = true;
    while (hasDead_) {
        hasDead_ = false;
        takeDead(updates_, deadUpdates_);
        takeDead(pendingUpdates_, deadUpdates_);
        takeDead(timers_, deadTimers_);
        takeDead(pendingTimers_, deadTimers_);
        deadUpdates_.clear();
        deadTimers_.clear();
    }
    removingDead_ = false;
}

}  // namespace engine
