#include "game/widgets/VXScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Canvas.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Touch.h"
#include "game/widgets/NodeShown.h"

namespace {
// The per-frame step of the view's clock, whatever the frame's real length.
constexpr float kFrameStep = 0.016f;
// Points of stretch per point dragged past an end, and the most it stretches.
constexpr float kStretchPerPoint = 0.00035f;
constexpr float kMaxStretch = 1000;
// Each frame glides this share of the glide still to travel.
constexpr float kGlideShare = 0.035f;
// Below this many points of glide left the view stops gliding.
constexpr float kGlideRest = 2;
// The spring's rate: distance past the end per second.
constexpr float kSpringRate = 22.5f;
// A spring this close to the end snaps onto it, so the view comes to rest.
constexpr float kSpringSnap = 0.05f;
// A finger that rested this long before lifting throws nothing.
constexpr float kRestBeforeLift = 0.05f;
}  // namespace

VXScrollView* VXScrollView::createWithSize(const engine::Size& size) { return engine::createRef<VXScrollView>(size); }

bool VXScrollView::init(const engine::Size& size) {
    if (!engine::Sprite::init()) return false;
    setContentSize(size);
    setOpacity(0);
    setColor(engine::Color3B::WHITE);
    clipRect_ = {0, 0, size.width, size.height};
    screenSize_ = engine::Director::getInstance()->getVisibleSize();
    registerTouchListener();
    controlPoint_ = engine::Sprite::create();
    controlPoint_->setAnchorPoint({0, 1});
    controlPoint_->setPosition(0, size.height);
    controlPoint_->setVisible(false);
    addChild(controlPoint_);
    return true;
}

VXScrollView::~VXScrollView() {
    // The listener's lambdas hold a bare pointer to the view, so the listener has to go before the
    // view does.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}

void VXScrollView::registerTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // Copies the handler set just above, so it must come after it. A cancelled touch therefore
    // ends like a lift, with its tap or its glide.
    listener->onTouchCancelled = listener->onTouchEnded;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void VXScrollView::onEnter() {
    engine::Sprite::onEnter();
    scheduleUpdate();
}

// --- Container -----------------------------------------------------------------

engine::Sprite* VXScrollView::getContainer() {
    if (!container_) {
        engine::Sprite* container = engine::Sprite::create();
        container->setContentSize(getContentSize());
        setContainer(container);
    }
    return container_;
}

void VXScrollView::setContainer(engine::Sprite* container) {
    // Setting the same container again must not detach it or reset its position.
    if (container == container_) return;
    if (container_) container_->removeFromParent();
    container_ = container;
    if (!container_) return;
    container_->setOpacity(0);
    container_->setAnchorPoint({0, 1});
    container_->setPosition(0, getContentSize().height);
    addChild(container_);
}

void VXScrollView::setContainerSize(const engine::Size& size) {
    const engine::Size& view = getContentSize();
    clipRect_ = {0, 0, view.width, view.height};
    engine::Size fitted = size;
    if (fitted.width < view.width) {
        fitted.width = view.width;
    } else if (fitted.height < view.height) {
        fitted.height = view.height;
    }
    getContainer()->setContentSize(fitted);
}

// The rubber band: within the limits the container sits on the point; past one it
// stretches 0.35 points per point, at most 1000 points.
void VXScrollView::setContainerPosition(const engine::Vec2& point) {
    // A drag 100 points past an end puts the container 35 points past it; the cap is reached at
    // about 2857 points.
    auto stretch = [](float past) { return kMaxStretch * Clamp01(past * kStretchPerPoint); };
    engine::Vec2 placed = point;
    // Vertically y grows as the list scrolls on: with a view 400 high and content 1000 high the
    // free range is 400 to 1000, and a point at 1100 places the container at 1035.
    if (isDirectionVertical()) {
        if (point.y < getMaxTop()) {
            placed.y = getMaxTop() - stretch(getMaxTop() - point.y);
        } else if (point.y > getMaxBottom()) {
            placed.y = getMaxBottom() + stretch(point.y - getMaxBottom());
        }
    } else {
        // Horizontally x falls as the content scrolls on: a view 300 wide over content 900 wide
        // moves freely from 0 down to -600, and -700 becomes -635.
        if (point.x > getMaxLeft()) {
            placed.x = getMaxLeft() + stretch(point.x - getMaxLeft());
        } else if (point.x < getMaxRight()) {
            placed.x = getMaxRight() - stretch(getMaxRight() - point.x);
        }
    }
    getContainer()->setPosition(placed);
    if (containerDelegate_) containerDelegate_->scrollViewContainerMoved(this, placed);
    containerDidMove();
}

void VXScrollView::scrollToTop() { scrollToHeight(getContentSize().height); }

void VXScrollView::scrollToHeight(float y) {
    controlPoint_->setPosition(0, y);
    // This passes through the rubber band too, so a height outside the limits leaves the view
    // stretched until the spring in update brings it back.
    setContainerPosition({0, y});
    scrollSpeed_ = engine::Vec2::ZERO;
    inertionPoint_ = engine::Vec2::ZERO;
}

// --- Limits ----------------------------------------------------------------------

float VXScrollView::getMaxTop() const { return getContentSize().height; }
float VXScrollView::getMaxBottom() const { return container_ ? container_->getContentSize().height : getMaxTop(); }
float VXScrollView::getMaxRight() const {
    const float containerWidth = container_ ? container_->getContentSize().width : getContentSize().width;
    return getContentSize().width - containerWidth;
}
bool VXScrollView::isDraggingTop() const { return controlPoint_->getPositionY() < getMaxTop(); }
bool VXScrollView::isDraggingBottom() const { return controlPoint_->getPositionY() > getMaxBottom(); }
bool VXScrollView::isDraggingLeft() const { return controlPoint_->getPositionX() > getMaxLeft(); }
bool VXScrollView::isDraggingRight() const { return controlPoint_->getPositionX() < getMaxRight(); }
// The end itself is included, so a drag that begins with the list resting at its top can count as
// pulling that end out.
bool VXScrollView::startedDraggingFromMaxTop() const { return draggBeginContainerPoint_.y <= getMaxTop(); }
bool VXScrollView::startedDraggingFromMaxBottom() const { return draggBeginContainerPoint_.y >= getMaxBottom(); }

bool VXScrollView::isDraggedPastAnyEnd() const {
    return isDraggingTop() || isDraggingBottom() || isDraggingLeft() || isDraggingRight();
}

// --- Touches ---------------------------------------------------------------------

engine::Rect VXScrollView::worldBox() const {
    const engine::Node* parent = getParent();
    if (!parent) return getBoundingBox();
    // The bounding box is in the parent's space, so the parent's transform, not the view's own,
    // takes it to the world.
    return parent->getNodeToWorldTransform().apply(getBoundingBox());
}

bool VXScrollView::containsWorldPoint(const engine::Vec2& worldPoint) const {
    return getParent() && worldBox().containsPoint(worldPoint);
}

bool VXScrollView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Returning false leaves the touch unclaimed, so its moves and its lift do not come here. A
    // second finger is turned away by its id.
    if (!touchEnabled_ || !isVisible() || touch->getId() > 0) return false;
    if (!containsWorldPoint(touch->getLocation())) return false;
    engine::RefPtr<VXScrollView> keep(this);  // a delegate may take the view off the stage
    tapDetected_ = true;
    // A finger on a gliding list stops it; the glide it lifts with is its own.
    inertionPoint_ = engine::Vec2::ZERO;
    if (eventsDelegate_) eventsDelegate_->scrollViewTouchBegan(this, touch);
    isTouching_ = true;
    timePrevious_ = timeCurrent_;
    timeCurrent_ = 0;
    draggBeginContainerPoint_ = getContainer()->getPosition();
    return true;
}

void VXScrollView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<VXScrollView> keep(this);
    didTouchMove_ = true;
    if (eventsDelegate_) eventsDelegate_->scrollViewTouchMoved(this, touch);
    tapDetected_ = false;

    const engine::Vec2 previous = touch->getPreviousLocation();
    const engine::Vec2 current = touch->getLocation();
    const float d = isDirectionVertical() ? previous.y - current.y : previous.x - current.x;
    engine::Vec2 point = controlPoint_->getPosition();
    // The other axis is pinned to its resting value, 0 or the view's height, so that it does not
    // pass an end of a container at least as large as the view.
    point = isDirectionVertical() ? engine::Vec2{0, point.y - d} : engine::Vec2{point.x - d, getContentSize().height};
    controlPoint_->setPosition(point);
    setContainerPosition(point);

    timePrevious_ = timeCurrent_;
    // Vertically, a finger rising 10 points at 0.1 seconds into the touch gives d = -10 and b =
    // -9.6, hence a glide of -19.6. The glide's sign is opposite to the control point's movement.
    const float b = d + 0.5f - timeCurrent_;
    inertionPoint_ = {previous.x - current.x + b, previous.y - current.y + b};
    // Restarts the count that update adds to while the finger is down; onTouchEnded reads it to
    // tell a rest from a throw.
    previousPointDelta_ = 0;
}

void VXScrollView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<VXScrollView> keep(this);
    didTouchMove_ = false;
    if (eventsDelegate_) eventsDelegate_->scrollViewTouchEnded(this, touch);
    if (tapDetected_) {
        if (eventsDelegate_) eventsDelegate_->scrollViewTapped(this, touch);
        tapDetected_ = false;
    }

    // Four frames without a move add up to 0.064 seconds and cancel the throw; three make 0.048
    // and do not.
    if (previousPointDelta_ > kRestBeforeLift) {
        inertionPoint_ = engine::Vec2::ZERO;  // the finger rested: nothing is thrown
    } else if (isDraggedPastAnyEnd()) {
        // Pulling an end out and letting go springs back; a flick into the end keeps some glide.
        const bool pulledOutAnEnd =
            (startedDraggingFromMaxTop() && isDraggingTop()) || (startedDraggingFromMaxBottom() && isDraggingBottom());
        if (pulledOutAnEnd) {
            inertionPoint_ = engine::Vec2::ZERO;
        } else if (timePrevious_ < 1) {
            // Reached only if the last move came within a second of the touch going down; after a
            // longer drag the glide stays as that move left it.
            inertionPoint_ *= 3.75f;
        }
    } else {
        // A glide of -19.6 becomes -392, which is nearly the distance the list then travels if it
        // meets no end.
        inertionPoint_ *= 20;
        const float screenHeight = screenSize_.height;
        // Both limits come from the screen's height, the horizontal one as well: for a height of
        // 1000 they are 2000 vertically and 1500 horizontally.
        inertionPoint_.y = std::clamp(inertionPoint_.y, -2 * screenHeight, 2 * screenHeight);
        inertionPoint_.x = std::clamp(inertionPoint_.x, -1.5f * screenHeight, 1.5f * screenHeight);
    }
    isTouching_ = false;
}

// --- Per frame -------------------------------------------------------------------

void VXScrollView::update(float dt) {
    // Makes the container if there is none, so springBack can use the member directly.
    engine::Sprite* container = getContainer();
    prevContainerPoint_ = container->getPosition();
    // A hidden view still finishes a movement under way; it goes idle only after a frame that
    // moved nothing.
    if (scrollSpeed_ == engine::Vec2::ZERO && !isShownWithAncestors(this)) return;
    if (disableContentUpdate_) return;
    timeCurrent_ += kFrameStep;
    if (isTouching_) {
        previousPointDelta_ += kFrameStep;
    } else {
        const float glideLeft = isDirectionVertical() ? inertionPoint_.y : inertionPoint_.x;
        // The spring waits until a frame's glide is 2 points or less, which means about 57 points
        // left. A stronger glide first runs on past the end.
        if (std::fabs(glideLeft * kGlideShare) <= kGlideRest && isDraggedPastAnyEnd()) {
            springBack(dt);
        } else {
            glide();
        }
    }
    // Previous minus current, so y is negative while the container rises. A drag moves the
    // container outside this method and leaves the speed at zero.
    scrollSpeed_ = prevContainerPoint_ - container->getPosition();
}

// The control point moves toward the end it passed by 22.5 times the container's
// distance past it per second, and the container follows through the rubber band.
void VXScrollView::springBack(float dt) {
    const engine::Vec2 container = container_->getPosition();
    const engine::Size& view = getContentSize();
    const engine::Size& content = container_->getContentSize();
    engine::Vec2 point = controlPoint_->getPosition();
    float past = 0;  // the container's signed distance past the end, toward the inside
    float* axis = &point.y;
    if (isDraggingTop()) {
        past = view.height - container.y;
    } else if (isDraggingBottom()) {
        past = -(container.y - content.height);
    } else if (isDraggingLeft()) {
        past = -container.x;
        axis = &point.x;
    } else if (isDraggingRight()) {
        past = -(content.width - view.width + container.x);
        axis = &point.x;
    }
    if (std::fabs(past) < kSpringSnap) {
        // Close enough: onto the end itself, and at rest there. What was left of the glide
        // when the spring took over would push the list off the end again, and the
        // spring would pull it back, for many seconds.
        inertionPoint_ = engine::Vec2::ZERO;
        if (axis == &point.y) {
            point.y = isDraggingTop() ? getMaxTop() : getMaxBottom();
        } else {
            point.x = isDraggingLeft() ? getMaxLeft() : getMaxRight();
        }
    } else {
        *axis += past * kSpringRate * dt;
    }
    controlPoint_->setPosition(point);
    setContainerPosition(point);
}

// 3.5 % of the glide left each frame; past an end the glide dies three times as fast.
void VXScrollView::glide() {
    float& glideLeft = isDirectionVertical() ? inertionPoint_.y : inertionPoint_.x;
    if (std::fabs(glideLeft) <= kGlideRest) {
        inertionPoint_ = engine::Vec2::ZERO;
        return;
    }
    float step = std::fabs(glideLeft * kGlideShare);
    // Past an end a glide of 100 is cut to 75 and then loses a step of 10.5, leaving 64.5, while
    // the control point moves 10.5 points. The step is based on the glide before the cut.
    if (isDraggedPastAnyEnd()) {
        glideLeft *= 0.75f;
        step *= 3;
    }
    engine::Vec2 point = controlPoint_->getPosition();
    float& axis = isDirectionVertical() ? point.y : point.x;
    if (glideLeft > 0) {
        glideLeft -= step;
        axis -= step;
    } else {
        glideLeft += step;
        axis += step;
    }
    controlPoint_->setPosition(point);
    setContainerPosition(point);
}

// --- Drawing -----------------------------------------------------------------------

void VXScrollView::visit(engine::Canvas& canvas, const engine::AffineTransform& parentToWorld, bool parentChanged) {
    if (!clipping_ || dontVisit_ || !isVisible()) {
        engine::Sprite::visit(canvas, parentToWorld, parentChanged);
        return;
    }
    // The clip rectangle through the view's whole transform, ancestors' scales included.
    canvas.pushClipRect((parentToWorld * getNodeToParentTransform()).apply(clipRect_));
    engine::Sprite::visit(canvas, parentToWorld, parentChanged);
    canvas.popClipRect();
}

// --- Helpers ------------------------------------------------------------------------

float VXScrollView::Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float VXScrollView::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float VXScrollView::EaseIn(float a, float b, float t, float power) { return Lerp(a, b, std::pow(t, power)); }
// Takes the root where EaseIn takes the power: with a = 0, b = 10, t = 0.25 and power 2 the result
// is 5, against 0.625 from EaseIn. The power must not be zero.
float VXScrollView::EaseOut(float a, float b, float t, float power) { return Lerp(a, b, std::pow(t, 1 / power)); }
