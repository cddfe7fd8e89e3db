/*
 * Creates the three kinds of listener and copies their behaviour into fresh ones. A clone takes
 * the callbacks but not the enabled or paused state, the registration or the claimed touches, so
 * it can be registered while the original still is.
 */
#include "engine/core/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createRef<EventListenerTouchOneByOne>(); }

// Copying a std::function copies its captures too, so a captured pointer in the clone refers to
// the same object as in the original.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // Any new setting that shapes behaviour has to be copied here by hand as well.
    copy->swallow_ = swallow_;
    return copy;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() { return createRef<EventListenerTouchAllAtOnce>(); }

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    EventListenerTouchAllAtOnce* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createRef<EventListenerKeyboard>(); }

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    EventListenerKeyboard* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

}  // namespace engine
