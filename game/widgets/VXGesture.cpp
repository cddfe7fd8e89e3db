/*
 * Turns raw touches into swipes and taps and hands both the raw events and the results to
 * callbacks. The touch type given at construction picks one of two paths: one-by-one follows a
 * single finger with a flag, all-at-once keeps a list of finger ids. On both, a touch that travels
 * past the threshold reports one swipe and is then no longer followed, so it cannot also end as a
 * tap. The raw callback runs before the gesture is worked out.
 */
#include "game/widgets/VXGesture.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

VXGesture::VXGesture(engine::Node* node) : VXGesture(node, TOUCH_TYPE_ONE_BY_ONE) {}

VXGesture::VXGesture(engine::Node* node, int touchType) {
    auto* director = engine::Director::getInstance();
    // A tenth of the visible width serves both axes: at a width of 750, a swipe needs more than 75
    // points, vertically too.
    threshold_ = 0.1f * director->getVisibleSize().width;
    if (touchType == TOUCH_TYPE_ONE_BY_ONE) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
        listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
        listener_ = listener;
    } else if (touchType == TOUCH_TYPE_ALL_AT_ONCE) {
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const Touches& t, engine::Event* e) { onTouchesBegan(t, e); };
        listener->onTouchesMoved = [this](const Touches& t, engine::Event* e) { onTouchesMoved(t, e); };
        listener->onTouchesEnded = [this](const Touches& t, engine::Event* e) { onTouchesEnd(t, e); };
        listener->onTouchesCancelled = [this](const Touches& t, engine::Event* e) { onTouchesCancelled(t, e); };
        listener_ = listener;
    }
    // An unknown touch type leaves no listener, and without a node the listener is never
    // registered; either way no touches arrive.
    if (listener_ && node)
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), node);
}

// The listener calls back into this object: it must not outlive it.
VXGesture::~VXGesture() {
    if (listener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
}

SWIPE_DIRECTION VXGesture::swipeOf(const engine::Touch* touch) const {
    // Start minus current, so the signs are reversed: from x 300 to x 200 gives 100, a left swipe
    // at a threshold of 75. The horizontal axis is tested first, so a diagonal past the threshold
    // on both axes counts as left or right.
    const engine::Vec2 d = touch->getStartLocation() - touch->getLocation();
    if (d.x > threshold_) return SWIPE_LEFT;
    if (d.x < -threshold_) return SWIPE_RIGHT;
    if (d.y > threshold_) return SWIPE_DOWN;
    if (d.y < -threshold_) return SWIPE_UP;
    return SWIPE_NONE;
}

bool VXGesture::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Only the first finger is followed. A second one must not re-arm the first
    // finger's swipe, which would then report a second swipe for one touch.
    if (touch->getId() > 0) return false;
    armed_ = true;
    // The result decides whether the listener claims the touch. As it swallows touches, a claimed
    // one does not reach the listeners behind it; with no callback, the first finger is claimed.
    return touchBegan_ ? touchBegan_(touch, event) : true;
}

void VXGesture::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (touchMoved_) touchMoved_(touch, event);
    if (!armed_) return;
    const SWIPE_DIRECTION direction = swipeOf(touch);
    if (direction == SWIPE_NONE) return;
    // Disarmed before the callback, so further moves of this touch report nothing and its end is
    // no tap.
    armed_ = false;
    if (swipe_) swipe_(direction);
}

void VXGesture::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (touchEnded_) touchEnded_(touch, event);
    // There is no time limit: a long press or a short drag within the threshold is also a tap.
    if (armed_ && tap_) tap_(touch->getLocation());
    armed_ = false;
}

void VXGesture::onTouchesBegan(const Touches& touches, engine::Event* event) {
    if (touchesBegan_) touchesBegan_(touches, event);
    for (engine::Touch* touch : touches) addTouchFlag(touch->getId());
}

void VXGesture::onTouchesMoved(const Touches& touches, engine::Event* event) {
    if (touchesMoved_) touchesMoved_(touches, event);
    for (engine::Touch* touch : touches) {
        // An id leaves the list once its swipe is reported, while the other fingers are still
        // followed.
        if (!isTouchedFlag(touch->getId())) continue;
        const SWIPE_DIRECTION direction = swipeOf(touch);
        if (direction == SWIPE_NONE) continue;
        removeTouchFlag(touch->getId());
        if (multiSwipe_) multiSwipe_(touch, direction);
    }
}

void VXGesture::onTouchesEnd(const Touches& touches, engine::Event* event) {
    if (touchesEnded_) touchesEnded_(touches, event);
    for (engine::Touch* touch : touches) {
        if (!isTouchedFlag(touch->getId())) continue;
        removeTouchFlag(touch->getId());
        if (multiTap_) multiTap_(touch);
    }
}

void VXGesture::addTouchFlag(int id) {
    if (!isTouchedFlag(id)) trackedTouches_.push_back(id);
}

bool VXGesture::isTouchedFlag(int id) const {
    return std::find(trackedTouches_.begin(), trackedTouches_.end(), id) != trackedTouches_.end();
}

void VXGesture::removeTouchFlag(int id) { std::erase(trackedTouches_, id); }
