#pragma once
// What a scroll view tells its owner: the finger's touches on it, and every placing
// of its container. Both are optional and not owned by the view; every operation
// does nothing unless overridden.
namespace engine {
class Touch;
struct Vec2;
}  // namespace engine

class VXScrollView;

class VXScrollViewEventsDelegate {
public:
    virtual ~VXScrollViewEventsDelegate() = default;
    virtual void scrollViewTouchBegan(VXScrollView* view, engine::Touch* touch) {
        (void)view;
        (void)touch;
    }
    virtual void scrollViewTouchMoved(VXScrollView* view, engine::Touch* touch) {
        (void)view;
        (void)touch;
    }
    virtual void scrollViewTouchEnded(VXScrollView* view, engine::Touch* touch) {
        (void)view;
        (void)touch;
    }
    // The finger went down and up without moving.
    virtual void scrollViewTapped(VXScrollView* view, engine::Touch* touch) {
        (void)view;
        (void)touch;
    }
};

class VXScrollViewContainerDelegate {
public:
    virtual ~VXScrollViewContainerDelegate() = default;
    // The container was just placed at `position` (in the view's space).
    virtual void scrollViewContainerMoved(VXScrollView* view, const engine::Vec2& position) {
        (void)view;
        (void)position;
    }
};
