#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/EventListener.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
bool isWithin(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

bool isTouchKind(const EventListener* l) {
    return l->getKind() == EventListener::Kind::TouchOneByOne || l->getKind() == EventListener::Kind::TouchAllAtOnce;
}
}  // namespace

EventDispatcher::EventDispatcher() {
    _listeners.reserve(64);
    _queue.reserve(32);
    _delivering.reserve(32);
    _order.reserve(64);
    _touchList.reserve(MAX_TOUCHES);
}

EventDispatcher::~EventDispatcher() {
    _dispatching = 0;
    removeAllEventListeners();
}

// --- Registration ------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        log("EventDispatcher: null listener or node; not added");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (listener == nullptr) {
        log("EventDispatcher: null listener; not added");
        return;
    }
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for node-bound listeners; not added");
        return;
    }
    registerListener(listener, nullptr, priority);
}

void EventDispatcher::registerListener(EventListener* listener, Node* node, int priority) {
    if (listener->_registered) {
        log("EventDispatcher: the listener is already registered; add a clone instead. Ignored");
        return;
    }
    // A listener removed during this dispatch may still be held; it is reused.
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) {
        listener->retain();
        _listeners.push_back(listener);
    }
    listener->_registered = true;
    listener->_node = node;
    if (node) node->_hasListeners = true;
    listener->_fixedPriority = priority;
    listener->_paused = node != nullptr && node->isPaused();
    listener->_order = _nextOrder++;
}

void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->_registered) return;
    listener->_registered = false;
    listener->_node = nullptr;
    if (listener->getKind() == EventListener::Kind::TouchOneByOne) {
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouchIds.clear();
    }
    _hasUnregistered = true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr) return;
    unregister(listener);
    removeUnregistered();
}

template <class F>
void EventDispatcher::forEachListenerOf(const Node* node, bool recursive, F&& apply) {
    for (EventListener* l : _listeners) {
        if (!l->_registered || l->_node == nullptr) continue;
        if (l->_node == node || (recursive && isWithin(l->_node, node))) apply(l);
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (node == nullptr) return;
    forEachListenerOf(node, recursive, [this](EventListener* l) { unregister(l); });
    removeUnregistered();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : _listeners) unregister(l);
    removeUnregistered();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* l) { l->_paused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* l) { l->_paused = false; });
}

bool EventDispatcher::hasListenersFor(const Node* node) const {
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [node](const EventListener* l) { return l->_registered && l->_node == node; });
}

void EventDispatcher::removeUnregistered() {
    if (!_hasUnregistered || _dispatching > 0) return;
    _hasUnregistered = false;
    // Compact first, release after: a release may run destructors that call back in.
    std::vector<EventListener*> released;
    std::size_t kept = 0;
    for (EventListener* l : _listeners) {
        if (l->_registered) {
            _listeners[kept++] = l;
        } else {
            released.push_back(l);
        }
    }
    _listeners.resize(kept);
    for (EventListener* l : released) l->release();
}

// --- Injection ---------------------------------------------------------------

void EventDispatcher::enqueueTouch(Phase phase, int id, const Vec2& location) {
    _queue.push_back(Queued{false, phase, id, location, KeyCode::Unknown, false});
}

void EventDispatcher::injectTouchBegan(int id, const Vec2& location) { enqueueTouch(Phase::Began, id, location); }
void EventDispatcher::injectTouchMoved(int id, const Vec2& location) { enqueueTouch(Phase::Moved, id, location); }
void EventDispatcher::injectTouchEnded(int id, const Vec2& location) { enqueueTouch(Phase::Ended, id, location); }
void EventDispatcher::injectTouchCancelled(int id, const Vec2& location) {
    enqueueTouch(Phase::Cancelled, id, location);
}
void EventDispatcher::injectKeyPressed(KeyCode key) { _queue.push_back(Queued{true, Phase::Began, 0, {}, key, true}); }
void EventDispatcher::injectKeyReleased(KeyCode key) {
    _queue.push_back(Queued{true, Phase::Ended, 0, {}, key, false});
}

void EventDispatcher::clearQueue() {
    _queue.clear();
    for (Slot& slot : _slots) slot.active = false;
    for (EventListener* l : _listeners) {
        if (l->getKind() == EventListener::Kind::TouchOneByOne) {
            static_cast<EventListenerTouchOneByOne*>(l)->_claimedTouchIds.clear();
        }
    }
}

// --- Ordering ----------------------------------------------------------------

void EventDispatcher::stampNodes(Node* node, bool forTouches) {
    if (forTouches && !node->isVisible()) return;  // a hidden subtree hears no touches
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) stampNodes(children[i], forTouches);
    node->_eventStamp = _stamp;
    node->_eventDrawIndex = _drawCounter++;
    for (; i < children.size(); ++i) stampNodes(children[i], forTouches);
}

bool EventDispatcher::isHeard(const EventListener* l) const {
    if (!l->_registered || !l->_enabled || l->_paused) return false;
    if (l->_node == nullptr) return true;
    return _sceneAcceptsInput && l->_node->_eventStamp == _stamp && l->_node->isRunning();
}

void EventDispatcher::buildOrder(bool forTouches) {
    ++_stamp;
    _drawCounter = 0;
    if (_scene && _sceneAcceptsInput) stampNodes(_scene, forTouches);
    _order.clear();
    for (EventListener* l : _listeners) {
        if (isTouchKind(l) == forTouches && isHeard(l)) _order.push_back(l);
    }
    // Rank: fixed below 0, then node-bound front-most first, then fixed above 0.
    std::sort(_order.begin(), _order.end(), [](const EventListener* a, const EventListener* b) {
        const int rankA = a->_fixedPriority < 0 ? 0 : (a->_fixedPriority == 0 ? 1 : 2);
        const int rankB = b->_fixedPriority < 0 ? 0 : (b->_fixedPriority == 0 ? 1 : 2);
        if (rankA != rankB) return rankA < rankB;
        if (rankA == 1) {
            if (a->_node != b->_node) return a->_node->_eventDrawIndex > b->_node->_eventDrawIndex;
        } else if (a->_fixedPriority != b->_fixedPriority) {
            return a->_fixedPriority < b->_fixedPriority;
        }
        return a->_order < b->_order;
    });
}

EventDispatcher::Slot* EventDispatcher::findSlot(int id) {
    for (Slot& slot : _slots) {
        if (slot.active && slot.touch.getId() == id) return &slot;
    }
    return nullptr;
}

// --- Delivery ----------------------------------------------------------------

void EventDispatcher::dispatchQueued(Scene* scene, bool sceneAcceptsInput) {
    if (_queue.empty()) return;
    _scene = scene;
    _sceneAcceptsInput = sceneAcceptsInput;
    ++_dispatching;
    // Events injected by callbacks wait for the next frame.
    _delivering.swap(_queue);
    for (const Queued& q : _delivering) {
        if (q.isKey) {
            if (_enabled) dispatchKey(q.key, q.pressed);
        } else {
            dispatchTouch(q.phase, q.id, q.location);
        }
    }
    _delivering.clear();
    --_dispatching;
    _scene = nullptr;
    removeUnregistered();
}

void EventDispatcher::deliverTouchToAllAtOnce(Phase phase, Touch& touch, Event& event) {
    _touchList.clear();
    _touchList.push_back(&touch);
    for (std::size_t i = 0; i < _order.size(); ++i) {
        EventListener* l = _order[i];
        if (l->getKind() != EventListener::Kind::TouchAllAtOnce || !isHeard(l)) continue;
        auto* all = static_cast<EventListenerTouchAllAtOnce*>(l);
        RefPtr<EventListener> keep(l);
        RefPtr<Node> keepNode(l->_node);
        event.setCurrentTarget(l->_node);
        switch (phase) {
            case Phase::Began:
                if (all->onTouchesBegan) all->onTouchesBegan(_touchList, &event);
                break;
            case Phase::Moved:
                if (all->onTouchesMoved) all->onTouchesMoved(_touchList, &event);
                break;
            case Phase::Ended:
                if (all->onTouchesEnded) all->onTouchesEnded(_touchList, &event);
                break;
            case Phase::Cancelled:
                if (all->onTouchesCancelled) all->onTouchesCancelled(_touchList, &event);
                break;
        }
        if (event.isStopped()) return;
    }
}

void EventDispatcher::dispatchTouch(Phase phase, int id, const Vec2& location) {
    Slot* slot = findSlot(id);
    if (phase == Phase::Began) {
        if (slot != nullptr) {
            log("EventDispatcher: touch %d began while already down; ignored", id);
            return;
        }
        if (!_enabled) return;
        for (Slot& s : _slots) {
            if (!s.active) {
                slot = &s;
                break;
            }
        }
        if (slot == nullptr) {
            log("EventDispatcher: more than %d touches at once; touch %d ignored", MAX_TOUCHES, id);
            return;
        }
        slot->active = true;
        slot->touch.begin(id, location);
    } else {
        if (slot == nullptr) return;  // its start was not delivered (dispatch off, too many)
        slot->touch.moveTo(location);
    }
    Touch& touch = slot->touch;
    const bool finishing = phase == Phase::Ended || phase == Phase::Cancelled;

    if (_enabled) {
        buildOrder(true);
        Event event(Event::Type::Touch);
        bool swallowed = false;
        for (std::size_t i = 0; i < _order.size() && !swallowed && !event.isStopped(); ++i) {
            EventListener* l = _order[i];
            if (l->getKind() != EventListener::Kind::TouchOneByOne || !isHeard(l)) continue;
            auto* one = static_cast<EventListenerTouchOneByOne*>(l);
            RefPtr<EventListener> keep(l);
            RefPtr<Node> keepNode(l->_node);
            event.setCurrentTarget(l->_node);
            if (phase == Phase::Began) {
                if (!one->onTouchBegan || !one->onTouchBegan(&touch, &event)) continue;
                if (!one->_registered) continue;  // removed itself while claiming
                one->_claimedTouchIds.push_back(id);
                swallowed = one->_swallow;
                continue;
            }
            auto claim = std::find(one->_claimedTouchIds.begin(), one->_claimedTouchIds.end(), id);
            if (claim == one->_claimedTouchIds.end()) continue;
            if (finishing) one->_claimedTouchIds.erase(claim);
            switch (phase) {
                case Phase::Moved:
                    if (one->onTouchMoved) one->onTouchMoved(&touch, &event);
                    break;
                case Phase::Ended:
                    if (one->onTouchEnded) one->onTouchEnded(&touch, &event);
                    break;
                case Phase::Cancelled:
                    if (one->onTouchCancelled) one->onTouchCancelled(&touch, &event);
                    break;
                case Phase::Began: break;
            }
            swallowed = one->_registered && one->_swallow;
        }
        if (!swallowed && !event.isStopped()) {
            event.resetPropagation();
            deliverTouchToAllAtOnce(phase, touch, event);
        }
    }

    if (finishing) {
        // Listeners that claimed the touch but no longer hear (hidden, paused,
        // off stage, dispatch off) forget their claim without a callback.
        for (EventListener* l : _listeners) {
            if (l->getKind() != EventListener::Kind::TouchOneByOne) continue;
            std::erase(static_cast<EventListenerTouchOneByOne*>(l)->_claimedTouchIds, id);
        }
        slot->active = false;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    buildOrder(false);
    Event event(Event::Type::Keyboard);
    for (std::size_t i = 0; i < _order.size() && !event.isStopped(); ++i) {
        EventListener* l = _order[i];
        if (!isHeard(l)) continue;
        auto* keyboard = static_cast<EventListenerKeyboard*>(l);
        RefPtr<EventListener> keep(l);
        RefPtr<Node> keepNode(l->_node);
        event.setCurrentTarget(l->_node);
        if (pressed && keyboard->onKeyPressed) keyboard->onKeyPressed(key, &event);
        if (!pressed && keyboard->onKeyReleased) keyboard->onKeyReleased(key, &event);
    }
}

}  // namespace engine
