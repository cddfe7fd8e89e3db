#pragma once
// The scene graph's element. Positions are in points in the parent's space, y up;
// `position` is where the anchor point sits. Rotation is in degrees, clockwise;
// skew in degrees shears the node (x' = x + tan(skewX)·y, y' = y + tan(skewY)·x).
// Local transform, applied to a point of the node's content:
//   translate(position) · rotate(clockwise) · scale · skew · translate(−anchorInPoints)
//
// Children are owned: addChild retains, removal releases. Siblings draw by local
// z-order, ties in the order they were added (or last re-ordered); negative z
// draws before the parent itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

class Action;
class Canvas;
class EventDispatcher;
class Scene;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // Nodes live in their small-object pool, next to the nodes made with them
    // (SmallObjectPool.h).
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory, std::size_t size) noexcept;

    // --- Geometry -------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // A fraction of the content size; (0, 0) for plain nodes.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // The x scale; equal to the y scale for uniformly scaled nodes.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }

    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // --- Look -----------------------------------------------------------------
    // A hidden node hides its whole subtree and refuses touches.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // Own opacity and tint; displayed values include the parent's only where the
    // parent opted in to cascading.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recomputes the displayed value from the parent's displayed one.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Identity and order ---------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Changing z places the node last among its new z ties.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // --- Children -------------------------------------------------------------
    // Refused with a log line: null, a node that already has a parent, the node
    // itself or one of its ancestors.
    virtual void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order once the node has been drawn; in insertion order before.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is in, or null.
    Scene* getScene() const;

    // `cleanup` also stops the child's actions, schedules and listeners (all of
    // its subtree); without it they pause while it is off stage.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Sorts children by (z, order of arrival) if the order changed.
    void sortAllChildren();

    // --- Life on stage --------------------------------------------------------
    bool isRunning() const { return running_; }
    // Overrides call the base first (onEnter) or last (onExit).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, schedules and listeners of the node and its subtree.
    virtual void cleanup();

    // --- Transforms -----------------------------------------------------------
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the content's bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle through the local transform, in the parent's space.
    Rect getBoundingBox() const;

    // --- Actions --------------------------------------------------------------
    // Runs `action` on this node (retained by the action manager); paused while
    // the node is off stage or paused. Returns the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- Scheduling -----------------------------------------------------------
    // Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    // `callback` every `interval` seconds (0: every frame) after `delay`; runs
    // repeat + 1 times, or forever. Scheduling a key again replaces it.
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    // Every timer and the per-frame update.
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pauses the node's own actions, schedules and touch/key listeners (not its
    // children's). Entering the stage resumes them.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    EventDispatcher* getEventDispatcher() const;

    // --- Drawing --------------------------------------------------------------
    // Draws the subtree: refreshes the world transform when it or an ancestor
    // changed, sorts children if needed, draws children with z < 0, the node,
    // then the others. Hidden nodes draw nothing.
    virtual void visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged);
    // Draws the node's own content; `nodeToWorld` maps content points to world.
    virtual void draw(Canvas& canvas, const AffineTransform& nodeToWorld);
    // The world transform as of the last visit.
    const AffineTransform& getCachedNodeToWorld() const { return worldTransform_; }

    // Use create(); Refs live on the heap (the destructor is protected).
    Node();

protected:
    ~Node() override;

    void markTransformDirty();

private:
    friend class ActionManager;
    friend class EventDispatcher;
    // The local transform without its translation.
    struct LinearPart {
        float a, b, c, d;
    };
    // Scale, rotation and skew together, for nodes that turn or lean.
    [[gnu::noinline]] LinearPart turnedAndLeaned() const;
    // Kept out of visit() so that a leaf's visit stays a few instructions.
    // visit() of a node whose world transform must be refreshed first.
    [[gnu::noinline]] void visitMoved(Canvas& canvas, const AffineTransform& parentToWorld);
    [[gnu::noinline]] void visitChildren(Canvas& canvas, bool changed);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    bool isAncestorOf(const Node* node) const;

    // What every frame's visit reads comes first, next to the object's start.
    int localZOrder_ = 0;
    bool visible_ = true;
    bool transformUpdated_ = true;  // world transform must be recomputed at the next visit
    bool reorderChildDirty_ = false;
    bool running_ = false;
    bool paused_ = false;
    mutable bool transformDirty_ = true;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    std::vector<Node*> children_;
    AffineTransform worldTransform_;
    mutable AffineTransform transform_;  // node to parent, cached
    Node* parent_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;

    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;

    int tag_ = INVALID_TAG;
    std::uint64_t orderOfArrival_ = 0;
    std::string name_;

    // Set once the node has ever had an action or a listener, so that pausing,
    // resuming and cleaning up the many nodes that never had one skips those
    // long lists (scene changes stay close to linear in the tree size). The
    // scheduler's lists are short and timers may be keyed to a node directly.
    bool hasActions_ = false;
    bool hasListeners_ = false;

    // Where the event dispatcher last found this node in draw order.
    unsigned eventStamp_ = 0;
    int eventDrawIndex_ = 0;
};

}  // namespace engine
