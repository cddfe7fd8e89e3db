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
    for (FiniteTimeAction* action : retainAll(actions, "Sequence")) {
        _parts.push_back(Part{action, total});
        total += action->getDuration();
    }
    return initWithDuration(total);
}

Sequence::~Sequence() {
    for (Part& part : _parts) part.action->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_parts.size());
    for (const Part& part : _parts) copies.push_back(static_cast<FiniteTimeAction*>(part.action->clone()));
    Sequence* copy = create(copies);
    if (copy) copy->setTag(getTag());
    return copy;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _running = nullptr;
}

void Sequence::stop() {
    if (_running) _running->stop();
    _running = nullptr;
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    // At the end every remaining child completes, whatever rounding says.
    const float now = progress >= 1 ? std::numeric_limits<float>::infinity() : progress * _duration;
    if (_running && now < _runningEnd) {
        return _running->update(childProgress(now - _runningStart, _running->getDuration()));
    }
    advanceTo(now);
}

void Sequence::advanceTo(float now) {
    while (_target && _current < _parts.size()) {
        const Part& part = _parts[_current];
        FiniteTimeAction* child = part.action;
        if (!_running) {
            child->startWithTarget(_target);
            _running = child;
            _runningStart = part.start;
            _runningEnd = part.start + child->getDuration();
        }
        if (now < _runningEnd) {
            child->update(childProgress(now - _runningStart, child->getDuration()));
            return;
        }
        child->update(1);
        // The child's step may have stopped the whole sequence.
        if (!_target) return;
        child->stop();
        _running = nullptr;
        ++_current;
    }
}

// --- Spawn -------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = retainAll(actions, "Spawn");
    float longest = 0;
    for (FiniteTimeAction* action : _actions) longest = std::max(longest, action->getDuration());
    _finished.assign(_actions.size(), 0);
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(_actions); }

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies = cloneAll(_actions);
    Spawn* copy = create(copies);
    if (copy) copy->setTag(getTag());
    return copy;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(_finished.begin(), _finished.end(), 0);
    for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i] && _actions[i]->getTarget()) _actions[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    const float now = progress >= 1 ? std::numeric_limits<float>::infinity() : progress * _duration;
    for (std::size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* child = _actions[i];
        const float t = childProgress(now, child->getDuration());
        child->update(t);
        if (t >= 1 && _target) {
            _finished[i] = 1;
            child->stop();
        }
    }
}

// --- Repeat ------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createRef<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        log("Repeat: null action; not created");
        return false;
    }
    action->retain();
    _inner = action;
    _times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const {
    Repeat* copy = create(static_cast<FiniteTimeAction*>(_inner->clone()), _times);
    if (copy) copy->setTag(getTag());
    return copy;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
}

void Repeat::stop() {
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float progress) {
    const float innerDuration = _inner->getDuration();
    // Rounds completed by now; all of them at the end.
    unsigned due = _times;
    float local = 1;
    if (progress < 1 && innerDuration > 0) {
        const float rounds = std::max(0.0f, progress) * static_cast<float>(_times);
        due = std::min(_times, static_cast<unsigned>(std::floor(rounds)));
        local = rounds - static_cast<float>(due);
    }
    while (_target && _completed < due) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        _inner->update(1);
        if (!_target) return;
        _inner->stop();
        _innerRunning = false;
        ++_completed;
    }
    if (_target && _completed < _times && progress < 1) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        _inner->update(local);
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
    _inner = action;
    return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const {
    RepeatForever* copy = create(static_cast<ActionInterval*>(_inner->clone()));
    if (copy) copy->setTag(getTag());
    return copy;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    if (_target && _inner->isDone()) startOver();
}

void RepeatForever::startOver() {
    // Rounds that ended within this frame start over with the time left; a
    // frame never covers more than a bounded number of rounds.
    for (int rounds = 0; _target && _inner->isDone() && rounds < 1000; ++rounds) {
        const float duration = _inner->getDuration();
        float left = std::max(0.0f, _inner->getElapsed() - duration);
        _inner->stop();
        if (!_target) return;
        _inner->startWithTarget(_target);
        if (duration <= 0) return;  // a zero-length round: once per frame
        _inner->step(left);
    }
}

}  // namespace engine
