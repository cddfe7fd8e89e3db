#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::ActionManager() {
    entries_.reserve(256);
    pending_.reserve(32);
    toRelease_.reserve(32);
}

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        log("ActionManager::addAction: null action or target; ignored");
        return;
    }
    auto running = [action](const Entry& e) { return e.action == action && !e.dead; };
    if (std::any_of(entries_.begin(), entries_.end(), running) ||
        std::any_of(pending_.begin(), pending_.end(), running)) {
        log("ActionManager::addAction: the action is already running; run a clone instead. Ignored");
        return;
    }
    action->retain();
    target->hasActions_ = true;
    (stepping_ ? pending_ : entries_).push_back(Entry{action, target, paused, false});
    action->startWithTarget(target);
}

void ActionManager::kill(Entry& entry) {
    if (entry.dead) return;
    entry.dead = true;
    hasDead_ = true;
}

template <class Match>
void ActionManager::stopWhere(Match&& match, bool firstOnly) {
    bool stoppedOne = false;
    for (auto* list : {&entries_, &pending_}) {
        for (Entry& e : *list) {
            if (firstOnly && stoppedOne) break;
            if (e.dead || !match(e)) continue;
            kill(e);
            e.action->stop();
            stoppedOne = true;
        }
    }
    if (!stepping_) removeDead();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    stopWhere([action](const Entry& e) { return e.action == action; }, true);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    stopWhere([=](const Entry& e) { return e.target == target && e.action->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    stopWhere([=](const Entry& e) { return e.target == target && e.action->getTag() == tag; }, false);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    stopWhere([target](const Entry& e) { return e.target == target; }, false);
}

void ActionManager::removeAllActions() {
    stopWhere([](const Entry&) { return true; }, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto* list : {&entries_, &pending_}) {
        for (const Entry& e : *list) {
            if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action;
        }
    }
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    int count = 0;
    for (auto* list : {&entries_, &pending_}) {
        for (const Entry& e : *list) count += (!e.dead && e.target == target) ? 1 : 0;
    }
    return count;
}

int ActionManager::getNumberOfRunningActions() const {
    int count = 0;
    for (auto* list : {&entries_, &pending_}) {
        for (const Entry& e : *list) count += e.dead ? 0 : 1;
    }
    return count;
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto* list : {&entries_, &pending_}) {
        for (Entry& e : *list) {
            if (e.target == target) e.paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto* list : {&entries_, &pending_}) {
        for (Entry& e : *list) {
            if (e.target == target) e.paused = false;
        }
    }
}

void ActionManager::update(float dt) {
    if (stepping_) return;
    stepping_ = true;
    // While stepping, entries are only marked dead and new ones wait in
    // pending_, so the list neither moves nor grows during this loop.
    Entry* const entries = entries_.data();
    const std::size_t count = entries_.size();
    constexpr std::size_t kLookAhead = 2;
    for (std::size_t i = 0; i < count; ++i) {
        // Actions and their nodes are scattered over the heap: fetch the ones a
        // couple of steps ahead while this one runs.
        if (i + kLookAhead < count) {
            __builtin_prefetch(entries[i + kLookAhead].action);
            __builtin_prefetch(entries[i + kLookAhead].target);
        }
        Entry& e = entries[i];
        if (e.dead || e.paused) continue;
        // The entry keeps the action alive until the end of the tick. The node
        // needs no extra reference: actions that run outside code (call-function,
        // remove-self) hold it themselves, and a node that dies stops its actions,
        // which every composite action checks after each part.
        Action* action = e.action;
        action->step(dt);
        if (!e.dead && action->isDone()) {
            kill(e);
            action->stop();
        }
    }
    stepping_ = false;
    for (const Entry& e : pending_) entries_.push_back(e);
    pending_.clear();
    removeDead();
}

void ActionManager::removeDead() {
    if (!hasDead_ || stepping_) return;
    hasDead_ = false;
    for (auto* list : {&entries_, &pending_}) {
        std::size_t kept = 0;
        for (const Entry& e : *list) {
            if (e.dead) {
                toRelease_.push_back(e.action);
            } else {
                (*list)[kept++] = e;
            }
        }
        list->resize(kept);
    }
    // Releasing may destroy a node (a callback's captures) whose destructor stops
    // more actions; those join toRelease_ and this loop releases them too.
    if (releasing_) return;
    releasing_ = true;
    for (std::size_t i = 0; i < toRelease_.size(); ++i) {
        Action* action = toRelease_[i];
        action->release();
    }
    toRelease_.clear();
    releasing_ = false;
}

}  // namespace engine
