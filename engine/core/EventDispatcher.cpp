/*
 * Collects touches and keys in a queue and later replays them, in arrival order, to the listeners
 * that may hear them. For each event the scene tree is walked to number the nodes in draw order,
 * and the eligible listeners are then sorted into order_. Touches go first to one-by-one
 * listeners, which may claim or swallow them, and then to all-at-once listeners; keys go to
 * keyboard listeners. Callbacks may add or remove listeners freely, because removal only marks a
 * listener while dispatching_ is above 0 and the list is compacted afterwards.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/EventListener.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Climbs the parent chain from node. A node counts as within itself, and a null node or ancestor
// gives false.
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
    listeners_.reserve(64);
    queue_.reserve(32);
    delivering_.reserve(32);
    order_.reserve(64);
    touchList_.reserve(MAX_TOUCHES);
}

EventDispatcher::~EventDispatcher() {
    // A count above 0 would make removeUnregistered() return early and leave the retained
    // listeners unreleased.
    dispatching_ = 0;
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

// Shared end of both add calls. The registered flag lives on the listener itself, so one listener
// cannot be registered twice, not even with two dispatchers.
void EventDispatcher::registerListener(EventListener* listener, Node* node, int priority) {
    if (listener->registered_) {
        log("EventDispatcher: the listener is already registered; add a clone instead. Ignored");
        return;
    }
    // A listener removed during this dispatch may still be held; it is reused.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listener->retain();
        listeners_.push_back(listener);
    }
    listener->registered_ = true;
    listener->node_ = node;
    if (node) node->hasListeners_ = true;
    listener->fixedPriority_ = priority;
    // The node may have been paused before this listener existed, so its state is copied now
    // rather than waiting for the next pause call.
    listener->paused_ = node != nullptr && node->isPaused();
    // Each registration takes a fresh number, so a listener that is removed and added again moves
    // behind its former equals.
    listener->order_ = nextOrder_++;
}

// Only marks the listener; it stays in listeners_, still retained, until removeUnregistered()
// runs. That lets callers do this while looping over listeners_. Claims are dropped so that a
// later registration does not inherit old touches.
void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->registered_) return;
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->getKind() == EventListener::Kind::TouchOneByOne) {
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouchIds_.clear();
    }
    hasUnregistered_ = true;
}

// Outside a dispatch the reference is released before this returns, so a caller without its own
// reference must not use the pointer afterwards. Removing an unregistered listener does nothing.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr) return;
    unregister(listener);
    removeUnregistered();
}

// Visits registered, node-bound listeners only, so a null node matches nothing. The callable must
// not add to or erase from listeners_, since that would invalidate the loop; marking a listener is
// fine.
template <class F>
void EventDispatcher::forEachListenerOf(const Node* node, bool recursive, F&& apply) {
    for (EventListener* l : listeners_) {
        if (!l->registered_ || l->node_ == nullptr) continue;
        if (l->node_ == node || (recursive && isWithin(l->node_, node))) apply(l);
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (node == nullptr) return;
    forEachListenerOf(node, recursive, [this](EventListener* l) { unregister(l); });
    removeUnregistered();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : listeners_) unregister(l);
    removeUnregistered();
}

// Affects the listeners bound at this moment; ones added later take their state from the node in
// registerListener(). The paused flag is separate from enabled, so resuming does not switch on a
// disabled listener.
void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* l) { l->paused_ = true; });
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* l) { l->paused_ = false; });
}

bool EventDispatcher::hasListenersFor(const Node* node) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [node](const EventListener* l) { return l->registered_ && l->node_ == node; });
}

// Postponed during a dispatch because order_ holds plain pointers to the same listeners.
// dispatchQueued() calls it again when it has finished.
void EventDispatcher::removeUnregistered() {
    if (!hasUnregistered_ || dispatching_ > 0) return;
    // Cleared before the releases, so that a destructor which unregisters more listeners can set
    // it again and start its own pass.
    hasUnregistered_ = false;
    // Compact first, release after: a release may run destructors that call back in.
    std::vector<EventListener*> released;
    // Survivors slide down in place. The write position never passes the read position, so no
    // entry is overwritten before it has been read.
    std::size_t kept = 0;
    for (EventListener* l : listeners_) {
        if (l->registered_) {
            listeners_[kept++] = l;
        } else {
            released.push_back(l);
        }
    }
    listeners_.resize(kept);
    for (EventListener* l : released) l->release();
}

// --- Injection ---------------------------------------------------------------

void EventDispatcher::enqueueTouch(Phase phase, int id, const Vec2& location) {
    queue_.push_back(Queued{false, phase, id, location, KeyCode::Unknown, false});
}

void EventDispatcher::injectTouchBegan(int id, const Vec2& location) { enqueueTouch(Phase::Began, id, location); }
void EventDispatcher::injectTouchMoved(int id, const Vec2& location) { enqueueTouch(Phase::Moved, id, location); }
void EventDispatcher::injectTouchEnded(int id, const Vec2& location) { enqueueTouch(Phase::Ended, id, location); }
void EventDispatcher::injectTouchCancelled(int id, const Vec2& location) {
    enqueueTouch(Phase::Cancelled, id, location);
}
// Keys share the record with touches; the phase, id and location here are fillers, and delivery
// reads just the key and the pressed flag.
void EventDispatcher::injectKeyPressed(KeyCode key) { queue_.push_back(Queued{true, Phase::Began, 0, {}, key, true}); }
void EventDispatcher::injectKeyReleased(KeyCode key) {
    queue_.push_back(Queued{true, Phase::Ended, 0, {}, key, false});
}

// No cancel callbacks are sent. Slots and claims must be cleared together: a leftover claim would
// let a listener hear a later touch with the same id that it never claimed. A late move or end
// finds no slot and is dropped.
void EventDispatcher::clearQueue() {
    queue_.clear();
    for (Slot& slot : slots_) slot.active = false;
    for (EventListener* l : listeners_) {
        if (l->getKind() == EventListener::Kind::TouchOneByOne) {
            static_cast<EventListenerTouchOneByOne*>(l)->claimedTouchIds_.clear();
        }
    }
}

// --- Ordering ----------------------------------------------------------------

void EventDispatcher::stampNodes(Node* node, bool forTouches) {
    // Numbers the subtree in draw order: children with negative z, the node itself, then the other
    // children. Children at z -1 and 2 give 0 for the first, 1 for the parent and 2 for the
    // second. A skipped subtree keeps its old stamp, which is how isHeard() knows to reject it.
    if (forTouches && !node->isVisible()) return;  // a hidden subtree hears no touches
    // The first loop stops at the first child that is not negative, so the children must be in z
    // order.
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) stampNodes(children[i], forTouches);
    node->eventStamp_ = stamp_;
    node->eventDrawIndex_ = drawCounter_++;
    for (; i < children.size(); ++i) stampNodes(children[i], forTouches);
}

// Used to build the order and again before each callback, since an earlier callback may have
// removed, disabled or paused this listener or taken its node off stage.
bool EventDispatcher::isHeard(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_ || l->paused_) return false;
    if (l->node_ == nullptr) return true;
    return sceneAcceptsInput_ && l->node_->eventStamp_ == stamp_ && l->node_->isRunning();
}

void EventDispatcher::buildOrder(bool forTouches) {
    // A new stamp outdates the marks of the previous event on all nodes at once, with no pass to
    // reset them.
    ++stamp_;
    drawCounter_ = 0;
    // Without a scene, or while it takes no input, nothing is stamped and only fixed-priority
    // listeners remain.
    if (scene_ && sceneAcceptsInput_) stampNodes(scene_, forTouches);
    order_.clear();
    for (EventListener* l : listeners_) {
        if (isTouchKind(l) == forTouches && isHeard(l)) order_.push_back(l);
    }
    // Rank: fixed below 0, then node-bound front-most first, then fixed above 0.
    std::sort(order_.begin(), order_.end(), [](const EventListener* a, const EventListener* b) {
        // Priorities 3, 0, -1 and -5 come out as -5, -1, 0, 3.
        const int rankA = a->fixedPriority_ < 0 ? 0 : (a->fixedPriority_ == 0 ? 1 : 2);
        const int rankB = b->fixedPriority_ < 0 ? 0 : (b->fixedPriority_ == 0 ? 1 : 2);
        if (rankA != rankB) return rankA < rankB;
        // Rank 1 means node-bound, because a fixed priority of 0 is refused on registration; node_
        // can therefore be followed here.
        if (rankA == 1) {
            if (a->node_ != b->node_) return a->node_->eventDrawIndex_ > b->node_->eventDrawIndex_;
        } else if (a->fixedPriority_ != b->fixedPriority_) {
            return a->fixedPriority_ < b->fixedPriority_;
        }
        // std::sort does not keep equal elements in place, so the registration number settles ties
        // between listeners of one node or one priority.
        return a->order_ < b->order_;
    });
}

// Touch ids are matched by search and are not slot indexes, so they may be any integers.
EventDispatcher::Slot* EventDispatcher::findSlot(int id) {
    for (Slot& slot : slots_) {
        if (slot.active && slot.touch.getId() == id) return &slot;
    }
    return nullptr;
}

// --- Delivery ----------------------------------------------------------------

void EventDispatcher::dispatchQueued(Scene* scene, bool sceneAcceptsInput) {
    if (queue_.empty()) return;
    scene_ = scene;
    sceneAcceptsInput_ = sceneAcceptsInput;
    ++dispatching_;
    // Events injected by callbacks wait for the next frame.
    delivering_.swap(queue_);
    for (const Queued& q : delivering_) {
        if (q.isKey) {
            // Keys are dropped here while dispatch is off. Touches still go through, so that a
            // finger lifted in that time frees its slot.
            if (enabled_) dispatchKey(q.key, q.pressed);
        } else {
            dispatchTouch(q.phase, q.id, q.location);
        }
    }
    delivering_.clear();
    // Must come before removeUnregistered(), which does nothing while the count is above 0.
    --dispatching_;
    scene_ = nullptr;
    removeUnregistered();
}

// Walks the order that dispatchTouch() has already built. The list given to the callbacks holds
// one touch, since queued touches are delivered one by one, and it is reused, so a callback must
// not keep a reference to it.
void EventDispatcher::deliverTouchToAllAtOnce(Phase phase, Touch& touch, Event& event) {
    touchList_.clear();
    touchList_.push_back(&touch);
    for (std::size_t i = 0; i < order_.size(); ++i) {
        EventListener* l = order_[i];
        if (l->getKind() != EventListener::Kind::TouchAllAtOnce || !isHeard(l)) continue;
        auto* all = static_cast<EventListenerTouchAllAtOnce*>(l);
        // The callback may drop the last other reference to the listener or its node; these two
        // keep both alive until the step is over.
        RefPtr<EventListener> keep(l);
        RefPtr<Node> keepNode(l->node_);
        event.setCurrentTarget(l->node_);
        switch (phase) {
            case Phase::Began:
                if (all->onTouchesBegan) all->onTouchesBegan(touchList_, &event);
                break;
            case Phase::Moved:
                if (all->onTouchesMoved) all->onTouchesMoved(touchList_, &event);
                break;
            case Phase::Ended:
                if (all->onTouchesEnded) all->onTouchesEnded(touchList_, &event);
                break;
            case Phase::Cancelled:
                if (all->onTouchesCancelled) all->onTouchesCancelled(touchList_, &event);
                break;
        }
        if (event.isStopped()) return;
    }
}

// Follows a touch from start to finish in one slot. A start takes a free slot, moves update it,
// and an end or cancel releases it once the listeners have been told.
void EventDispatcher::dispatchTouch(Phase phase, int id, const Vec2& location) {
    Slot* slot = findSlot(id);
    if (phase == Phase::Began) {
        if (slot != nullptr) {
            log("EventDispatcher: touch %d began while already down; ignored", id);
            return;
        }
        // A touch that starts while dispatch is off takes no slot, so its later moves and end are
        // ignored even if dispatch is switched on in between.
        if (!enabled_) return;
        for (Slot& s : slots_) {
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

    if (enabled_) {
        buildOrder(true);
        Event event(Event::Type::Touch);
        bool swallowed = false;
        for (std::size_t i = 0; i < order_.size() && !swallowed && !event.isStopped(); ++i) {
            EventListener* l = order_[i];
            if (l->getKind() != EventListener::Kind::TouchOneByOne || !isHeard(l)) continue;
            auto* one = static_cast<EventListenerTouchOneByOne*>(l);
            RefPtr<EventListener> keep(l);
            RefPtr<Node> keepNode(l->node_);
            event.setCurrentTarget(l->node_);
            if (phase == Phase::Began) {
                // A listener without onTouchBegan can never claim a touch, so its other callbacks
                // stay silent.
                if (!one->onTouchBegan || !one->onTouchBegan(&touch, &event)) continue;
                if (!one->registered_) continue;  // removed itself while claiming
                one->claimedTouchIds_.push_back(id);
                // A claim without swallowing lets the loop go on, so several listeners can claim
                // the same touch.
                swallowed = one->swallow_;
                continue;
            }
            auto claim = std::find(one->claimedTouchIds_.begin(), one->claimedTouchIds_.end(), id);
            if (claim == one->claimedTouchIds_.end()) continue;
            // Erased before the callback, which may unregister the listener; that clears the
            // vector and would leave this iterator invalid.
            if (finishing) one->claimedTouchIds_.erase(claim);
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
            // Read after the callback, so a listener that has just removed itself no longer holds
            // the touch back from the others.
            swallowed = one->registered_ && one->swallow_;
        }
        // All-at-once listeners come after every one-by-one listener whatever their priority: one
        // at -10 still waits for node-bound claimers, and hears nothing if the touch was swallowed
        // or stopped.
        if (!swallowed && !event.isStopped()) {
            event.resetPropagation();
            deliverTouchToAllAtOnce(phase, touch, event);
        }
    }

    if (finishing) {
        // Listeners that claimed the touch but no longer hear (hidden, paused,
        // off stage, dispatch off) forget their claim without a callback.
        for (EventListener* l : listeners_) {
            if (l->getKind() != EventListener::Kind::TouchOneByOne) continue;
            std::erase(static_cast<EventListenerTouchOneByOne*>(l)->claimedTouchIds_, id);
        }
        // Callbacks were given a pointer into this slot, and a later touch will reuse it, so they
        // must not keep the Touch pointer after the end.
        slot->active = false;
    }
}

// Presses are not tracked: a release reaches whoever is heard at that moment, even if another
// listener got the press. Keys cannot be claimed or swallowed; only stopPropagation() ends the
// round.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    buildOrder(false);
    Event event(Event::Type::Keyboard);
    for (std::size_t i = 0; i < order_.size() && !event.isStopped(); ++i) {
        EventListener* l = order_[i];
        if (!isHeard(l)) continue;
        // The cast holds because buildOrder(false) leaves out both touch kinds, and Keyboard is
        // the only other one.
        auto* keyboard = static_cast<EventListenerKeyboard*>(l);
        RefPtr<EventListener> keep(l);
        RefPtr<Node> keepNode(l->node_);
        event.setCurrentTarget(l->node_);
        if (pressed && keyboard->onKeyPressed) keyboard->onKeyPressed(key, &event);
        if (!pressed && keyboard->onKeyReleased) keyboard->onKeyReleased(key, &event);
    }
}

}  // namespace engine
