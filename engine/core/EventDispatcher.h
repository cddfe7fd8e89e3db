#pragma once
// Delivers touches and keys to listeners. The platform layer (and tests) inject
// events; they are queued and delivered at the start of the next Director::step.
//
// Order: fixed priorities below 0 (lowest first), then node-bound listeners
// front-most first (the reverse of draw order), then fixed priorities above 0.
// Ties keep registration order. Node-bound listeners are heard only while their
// node is in the running scene, shown (with all its ancestors; keys ignore
// visibility) and not paused, and not while a scene transition plays.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"
#include "engine/core/Vec2.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Scene;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Both retain the listener. A listener registers once; a second time is logged and ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (that rank belongs to node-bound listeners).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node, bool recursive = false);
    void resumeEventListenersForTarget(const Node* node, bool recursive = false);
    bool hasListenersFor(const Node* node) const;

    // Whether a key the platform can also turn into a touch (Space, a pad's A button: a
    // tap anywhere) is wanted as a key now, asked at the moment it is pressed; the game
    // answers true while its keyboard focus sits on a button. None set: never.
    void setKeyClaim(std::function<bool(KeyCode)> claim) { keyClaim_ = std::move(claim); }
    bool claimsKey(KeyCode key) const { return keyClaim_ && keyClaim_(key); }

    // The global switch: while off, events are dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Injection, locations in world points; delivered at the next dispatchQueued().
    void injectTouchBegan(int id, const Vec2& location);
    void injectTouchMoved(int id, const Vec2& location);
    void injectTouchEnded(int id, const Vec2& location);
    void injectTouchCancelled(int id, const Vec2& location);
    void injectKeyPressed(KeyCode key);
    void injectKeyReleased(KeyCode key);
    std::size_t queuedEventCount() const { return queue_.size(); }
    // Drops queued events and forgets every touch that is down (Director::end).
    void clearQueue();

    // Delivers every queued event against `scene` (null: fixed listeners only).
    void dispatchQueued(Scene* scene, bool sceneAcceptsInput);

    static constexpr int MAX_TOUCHES = 10;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Queued {
        bool isKey;
        Phase phase;
        int id;
        Vec2 location;
        KeyCode key;
        bool pressed;
    };
    struct Slot {
        Touch touch;
        bool active = false;
    };

    void enqueueTouch(Phase phase, int id, const Vec2& location);
    void dispatchTouch(Phase phase, int id, const Vec2& location);
    void dispatchKey(KeyCode key, bool pressed);
    void buildOrder(bool forTouches);
    void stampNodes(Node* node, bool forTouches);
    bool isHeard(const EventListener* listener) const;
    void registerListener(EventListener* listener, Node* node, int priority);
    void unregister(EventListener* listener);
    void removeUnregistered();
    Slot* findSlot(int id);
    template <class F>
    void forEachListenerOf(const Node* node, bool recursive, F&& apply);
    void deliverTouchToAllAtOnce(Phase phase, Touch& touch, Event& event);

    // Retained, in no particular order (each listener carries its registration
    // order); unregistered ones stay until no dispatch is running.
    std::vector<EventListener*> listeners_;
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;
    std::vector<EventListener*> order_;  // this event's delivery order
    std::vector<Touch*> touchList_;
    unsigned stamp_ = 0;
    int drawCounter_ = 0;
    Slot slots_[MAX_TOUCHES];
    Scene* scene_ = nullptr;
    bool sceneAcceptsInput_ = true;
    bool enabled_ = true;
    std::function<bool(KeyCode)> keyClaim_;
    int dispatching_ = 0;
    bool hasUnregistered_ = false;
    unsigned long long nextOrder_ = 0;
};

}  // namespace engine
