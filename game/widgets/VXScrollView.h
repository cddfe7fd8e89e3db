#pragma once
// A clipped window onto a larger content node, the container, dragged with one
// finger along one axis. A flick glides on, a drag past an end stretches like a
// rubber band (0.35 points per point, at most 1000) and springs back when let go.
//
// The finger moves an unseen control point without limits; the container follows it
// through the rubber band. All movement after the finger lifts happens in the view's
// own per-frame update, in fixed steps of 3.5 % of the remaining glide, so a glide
// travels the same distance whatever the frame rate. The container hangs down from
// the view's top edge (anchor (0, 1)): a vertical list scrolls up by raising it.
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "game/widgets/VXScrollViewDelegates.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace VXSCROLLVIEW {
enum DIRECTION : int {
    DIRECTION_VERTICAL = 0,
    DIRECTION_HORIZONTAL = 1,
};
}  // namespace VXSCROLLVIEW

class VXScrollView : public engine::Sprite {
public:
    // Transparent, of content size `size`; scrolls vertically unless told otherwise.
    static VXScrollView* createWithSize(const engine::Size& size);
    using engine::Sprite::init;
    // Records the visible size, the touch listener and the control point.
    virtual bool init(const engine::Size& size);
    void onEnter() override;

    // Created on first use with the view's content size.
    engine::Sprite* getContainer();
    // The container's size; a container narrower than the view is widened to it,
    // else one lower than the view is raised to it, so a short list stays put.
    void setContainerSize(const engine::Size& size);
    // Places the container through the rubber band and tells the container delegate.
    void setContainerPosition(const engine::Vec2& point);
    void scrollToTop();
    // The control point and the container to (0, y); no glide left.
    void scrollToHeight(float y);

    // Where the control point may go before it counts as dragged past an end.
    float getMaxTop() const;
    float getMaxBottom() const;
    float getMaxLeft() const { return 0; }
    float getMaxRight() const;
    bool isDraggingTop() const;
    bool isDraggingBottom() const;
    bool isDraggingLeft() const;
    bool isDraggingRight() const;
    bool startedDraggingFromMaxTop() const;
    bool startedDraggingFromMaxBottom() const;
    bool isDirectionVertical() const { return direction_ == VXSCROLLVIEW::DIRECTION_VERTICAL; }
    bool isDirectionHorizontal() const { return direction_ == VXSCROLLVIEW::DIRECTION_HORIZONTAL; }

    void update(float dt) override;
    void visit(engine::Canvas& canvas, const engine::AffineTransform& parentToWorld, bool parentChanged) override;

    static float Clamp01(float t);
    static float Lerp(float a, float b, float t);
    static float EaseIn(float a, float b, float t, float power);
    static float EaseOut(float a, float b, float t, float power);

    // --- State, each with its setter ------------------------------------------
    const engine::Rect& getClipRect() const { return clipRect_; }
    void setClipRect(const engine::Rect& rect) { clipRect_ = rect; }
    bool getClipping() const { return clipping_; }
    void setClipping(bool clipping) { clipping_ = clipping; }
    engine::Sprite* getControlPoint() const { return controlPoint_; }
    void setControlPoint(engine::Sprite* point) { controlPoint_ = point; }
    const engine::Vec2& getPrevContainerPoint() const { return prevContainerPoint_; }
    void setPrevContainerPoint(const engine::Vec2& point) { prevContainerPoint_ = point; }
    // How far the container moved during the last frame.
    const engine::Vec2& getScrollSpeed() const { return scrollSpeed_; }
    void setScrollSpeed(const engine::Vec2& speed) { scrollSpeed_ = speed; }
    // The glide still to travel, in points on each axis.
    const engine::Vec2& getInertionPoint() const { return inertionPoint_; }
    void setInertionPoint(const engine::Vec2& glide) { inertionPoint_ = glide; }
    const engine::Vec2& getDraggBeginContainerPoint() const { return draggBeginContainerPoint_; }
    void setDraggBeginContainerPoint(const engine::Vec2& point) { draggBeginContainerPoint_ = point; }
    const engine::Vec2& getPreviousFramePoint() const { return previousFramePoint_; }
    void setPreviousFramePoint(const engine::Vec2& point) { previousFramePoint_ = point; }
    // Seconds since the finger last moved.
    float getPreviousPointDelta() const { return previousPointDelta_; }
    void setPreviousPointDelta(float seconds) { previousPointDelta_ = seconds; }
    // Seconds since the touch began, and its value when the finger last moved.
    float getTimeCurrent() const { return timeCurrent_; }
    void setTimeCurrent(float seconds) { timeCurrent_ = seconds; }
    float getTimePrevious() const { return timePrevious_; }
    void setTimePrevious(float seconds) { timePrevious_ = seconds; }
    const engine::Size& getScreenSize() const { return screenSize_; }
    void setScreenSize(const engine::Size& size) { screenSize_ = size; }
    bool getTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool getIsTouching() const { return isTouching_; }
    void setIsTouching(bool touching) { isTouching_ = touching; }
    bool getTapDetected() const { return tapDetected_; }
    void setTapDetected(bool tap) { tapDetected_ = tap; }
    bool getDidTouchMove() const { return didTouchMove_; }
    void setDidTouchMove(bool moved) { didTouchMove_ = moved; }
    // Drawn without clipping.
    bool getDontVisit() const { return dontVisit_; }
    void setDontVisit(bool dontVisit) { dontVisit_ = dontVisit; }
    // Freezes the glide and the spring in the per-frame update.
    bool getDisableContentUpdate() const { return disableContentUpdate_; }
    void setDisableContentUpdate(bool disable) { disableContentUpdate_ = disable; }
    VXSCROLLVIEW::DIRECTION getDirection() const { return direction_; }
    void setDirection(int direction) { direction_ = static_cast<VXSCROLLVIEW::DIRECTION>(direction); }
    void setContainer(engine::Sprite* container);
    VXScrollViewEventsDelegate* getScrollViewEventsDelegate() const { return eventsDelegate_; }
    void setScrollViewEventsDelegate(VXScrollViewEventsDelegate* delegate) { eventsDelegate_ = delegate; }
    VXScrollViewContainerDelegate* getScollViewContainerDelegate() const { return containerDelegate_; }
    void setScollViewContainerDelegate(VXScrollViewContainerDelegate* delegate) { containerDelegate_ = delegate; }

    VXScrollView() = default;

protected:
    ~VXScrollView() override;

    // The touch handlers the view's listener calls; subclasses extend them.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Whether a world point lies on the view as drawn.
    bool containsWorldPoint(const engine::Vec2& worldPoint) const;
    // The view's rectangle in world points.
    engine::Rect worldBox() const;
    // Called each time the container is placed.
    virtual void containerDidMove() {}

private:
    void registerTouchListener();
    bool isDraggedPastAnyEnd() const;
    void springBack(float dt);
    void glide();

    engine::Rect clipRect_;
    bool clipping_ = true;
    engine::Sprite* container_ = nullptr;     // a child
    engine::Sprite* controlPoint_ = nullptr;  // a child, never drawn
    engine::Vec2 prevContainerPoint_;
    engine::Vec2 scrollSpeed_;
    engine::Vec2 inertionPoint_;
    engine::Vec2 draggBeginContainerPoint_;
    engine::Vec2 previousFramePoint_;
    float previousPointDelta_ = 0;
    float timeCurrent_ = 0;
    float timePrevious_ = 0;
    engine::Size screenSize_;
    bool touchEnabled_ = true;
    bool isTouching_ = false;
    bool tapDetected_ = false;
    bool didTouchMove_ = false;
    bool dontVisit_ = false;
    bool disableContentUpdate_ = false;
    VXSCROLLVIEW::DIRECTION direction_ = VXSCROLLVIEW::DIRECTION_VERTICAL;
    VXScrollViewEventsDelegate* eventsDelegate_ = nullptr;
    VXScrollViewContainerDelegate* containerDelegate_ = nullptr;
};
