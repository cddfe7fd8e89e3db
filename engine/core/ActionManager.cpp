#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::ActionManager() {
    _entries.reserve(256);
    _pending.reserve(32);
    _toRelease.reserve(32);
}

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        log("ActionManager::addAction: null action or target; ignored");
        return;
    }
    auto running = [action](const Entry& e) { return e.action == action && !e.dead; };
    if (std::any_of(_entries.begin(), _entries.end(), running) ||
        std::any_of(_pending.begin(), _pending.end(), running)) {
        log("ActionManager::addAction: the action is already running; run a clone instead. Ignored");
        return;
    }
    action->retain();
    target->_hasActions = true;
    (_stepping ? _pending : _entries).push_back(Entry{action, target, paused, false});
    action->startWithTarget(target);
}

void ActionManager::kill(Entry& entry) {
    if (entry.dead) return;
    entry.dead = true;
    _hasDead = true;
}

template <class Match>
void ActionManager::stopWhere(Match&& match, bool firstOnly) {
    bool stoppedOne = false;
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& e : *list) {
            if (firstOnly && stoppedOne) break;
            if (e.dead || !match(e)) continue;
            kill(e);
            e.action->stop();
            stoppedOne = true;
        }
    }
    if (!_stepping) removeDead();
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
    for (auto* list : {&_entries, &_pending}) {
        for (const Entry& e : *list) {
            if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action;
        }
    }
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    int count = 0;
    for (auto* list : {&_entries, &_pending}) {
        for (const Entry& e : *list) count += (!e.dead && e.target == target) ? 1 : 0;
    }
    return count;
}

int ActionManager::getNumberOfRunningActions() const {
    int count = 0;
    for (auto* list : {&_entries, &_pending}) {
        for (const Entry& e : *list) count += e.dead ? 0 : 1;
    }
    return count;
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& e : *list) {
            if (e.target == target) e.paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& e : *list) {
            if (e.target == target) e.paused = false;
        }
    }
}

void ActionManager::update(float dt) {
    if (_stepping) return;
    _stepping = true;
    // While stepping, entries are only marked dead and new ones wait in
    // _pending, so the list neither moves nor grows during this loop.
    Entry* const entries = _entries.data();
    const std::size_t count = _entries.size();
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
    _stepping = false;
    for (const Entry& e : _pending) _entries.push_back(e);
    _pending.clear();
    removeDead();
}

void ActionManager::removeDead() {
    if (!_hasDead || _stepping) return;
    _hasDead = false;
    for (auto* list : {&_entries, &_pending}) {
        std::size_t kept = 0;
        for (const Entry& e : *list) {
            if (e.dead) {
                _toRelease.push_back(e.action);
            } else {
                (*list)[kept++] = e;
            }
        }
        list->resize(kept);
    }
    // Releasing may destroy a node (a callback's captures) whose destructor stops
    // more actions; those join _toRelease and this loop releases them too.
    if (_releasing) return;
    _releasing = true;
    for (std::size_t i = 0; i < _toRelease.size(); ++i) {
        Action* action = _toRelease[i];
        action->release();
    }
    _toRelease.clear();
    _releasing = false;
}

}  // namespace engine
