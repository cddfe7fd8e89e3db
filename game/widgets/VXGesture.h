#pragma once
// Turns raw touches on a node into swipes in four directions and taps, and forwards
// the raw touch events to optional callbacks (all empty by default). A plain object,
// not reference counted: its owner keeps it while the node needs it, and its end
// takes its listener off the node.
//
// One touch at a time (TOUCH_TYPE_ONE_BY_ONE): only touch 0 is heard, claimed (unless
// the touch-began callback declines it) and swallowed. Moving it further than the
// threshold from where it went down reports one swipe; lifting it without a swipe is
// a tap at the lift. All touches (TOUCH_TYPE_ALL_AT_ONCE): every touch is followed on
// its own, by the same rules, through the multi-touch callbacks.
//
// The threshold is a tenth of the visible width, for both axes; a drag past it on
// both axes counts as horizontal.
#include <functional>
#include <vector>

#include "engine/core/EventListener.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Touch.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

enum TOUCH_TYPE : int {
    TOUCH_TYPE_ONE_BY_ONE = 1,
    TOUCH_TYPE_ALL_AT_ONCE = 2,  // any other value listens to nothing
};

enum SWIPE_DIRECTION : int {
    SWIPE_NONE = 0,
    SWIPE_RIGHT = 1,
    SWIPE_LEFT = 2,
    SWIPE_UP = 3,
    SWIPE_DOWN = 4,
};

class VXGesture {
public:
    using Touches = std::vector<engine::Touch*>;

    explicit VXGesture(engine::Node* node);
    VXGesture(engine::Node* node, int touchType);
    ~VXGesture();
    VXGesture(const VXGesture&) = delete;
    VXGesture& operator=(const VXGesture&) = delete;

    void setSwipeCallback(std::function<void(SWIPE_DIRECTION)> callback) { swipe_ = std::move(callback); }
    void setTapCallback(std::function<void(const engine::Vec2&)> callback) { tap_ = std::move(callback); }
    void setTouchBeganCallback(std::function<bool(engine::Touch*, engine::Event*)> callback) {
        touchBegan_ = std::move(callback);
    }
    void setTouchMovedCallback(std::function<void(engine::Touch*, engine::Event*)> callback) {
        touchMoved_ = std::move(callback);
    }
    void setTouchEndedCallback(std::function<void(engine::Touch*, engine::Event*)> callback) {
        touchEnded_ = std::move(callback);
    }
    void setMultiTouchSwipeCallback(std::function<void(engine::Touch*, SWIPE_DIRECTION)> callback) {
        multiSwipe_ = std::move(callback);
    }
    void setMultiTouchTapCallback(std::function<void(engine::Touch*)> callback) { multiTap_ = std::move(callback); }
    void setTouchesBeganCallback(std::function<void(const Touches&, engine::Event*)> callback) {
        touchesBegan_ = std::move(callback);
    }
    void setTouchesMovedCallback(std::function<void(const Touches&, engine::Event*)> callback) {
        touchesMoved_ = std::move(callback);
    }
    void setTouchesEndedCallback(std::function<void(const Touches&, engine::Event*)> callback) {
        touchesEnded_ = std::move(callback);
    }

    // One touch at a time.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }

    // All touches.
    void onTouchesBegan(const Touches& touches, engine::Event* event);
    void onTouchesMoved(const Touches& touches, engine::Event* event);
    void onTouchesEnd(const Touches& touches, engine::Event* event);
    void onTouchesCancelled(const Touches& touches, engine::Event* event) { onTouchesEnd(touches, event); }

    // The touches followed in the all-touches form.
    void addTouchFlag(int id);
    bool isTouchedFlag(int id) const;
    void removeTouchFlag(int id);

    // Armed from a touch going down until it swipes or lifts.
    bool isArmed() const { return armed_; }
    float getSwipeThreshold() const { return threshold_; }

private:
    SWIPE_DIRECTION swipeOf(const engine::Touch* touch) const;

    bool armed_ = false;
    std::function<void(SWIPE_DIRECTION)> swipe_;
    std::function<void(const engine::Vec2&)> tap_;
    std::function<bool(engine::Touch*, engine::Event*)> touchBegan_;
    std::function<void(engine::Touch*, engine::Event*)> touchMoved_;
    std::function<void(engine::Touch*, engine::Event*)> touchEnded_;
    std::function<void(engine::Touch*, SWIPE_DIRECTION)> multiSwipe_;
    std::function<void(engine::Touch*)> multiTap_;
    std::function<void(const Touches&, engine::Event*)> touchesBegan_;
    std::function<void(const Touches&, engine::Event*)> touchesMoved_;
    std::function<void(const Touches&, engine::Event*)> touchesEnded_;
    std::vector<int> trackedTouches_;
    float threshold_ = 0;
    engine::RefPtr<engine::EventListener> listener_;
};
