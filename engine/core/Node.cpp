/*
 * Keeps the scene tree: a node holds references to its children, caches its transforms, and ties
 * actions, timers and listeners to its time on stage. Geometry setters only mark state as changed;
 * visit later sorts the children, refreshes world transforms where something moved, and draws from
 * back to front. Opacity and colour are instead pushed down to the children at once. insertChild
 * and detachChild pair retain with release and drive onEnter and onExit, which resume and pause
 * the node. Callbacks may change the tree, so the walks that run them use retained copies or read
 * the list afresh.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SmallObjectPool.h"
#include "engine/core/Touch.h"

namespace engine {
namespace {
// Global so that re-ordered nodes go after every earlier arrival at their z.
std::uint64_t gNextOrderOfArrival = 1;

float tanDegrees(float degrees) { return static_cast<float>(std::tan(degrees * std::numbers::pi / 180.0)); }
}  // namespace

void* Node::operator new(std::size_t size) { return SmallObjectPool::nodes().allocateOrThrow(size); }

// Uses allocate and not allocateOrThrow, since an exception leaving a noexcept function would end
// the program.
void* Node::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return SmallObjectPool::nodes().allocate(size);
}

void Node::operator delete(void* memory, std::size_t size) noexcept {
    SmallObjectPool::nodes().deallocate(memory, size);
}

Node::Node() = default;

Node::~Node() {
    // Children normally leave before; these are the ones still attached.
    for (Node* child : children_) {
        // Cleared before the release, because a child that someone else still holds lives on and
        // would otherwise point to a freed parent.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director* director = Director::getInstance();
    // The manager, scheduler and dispatcher know this node by its address, so it must be taken out
    // of them before the memory goes. The flags spare nodes that have no actions or listeners the
    // lookup.
    if (hasActions_) director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    if (hasListeners_) director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() { return createRef<Node>(); }

bool Node::init() { return true; }

// --- Geometry ----------------------------------------------------------------

void Node::markTransformDirty() {
    // Two flags with different readers: transformDirty_ makes getNodeToParentTransform rebuild the
    // local matrix, while transformUpdated_ makes the next visit refresh the world matrix of the
    // subtree. Asking for a bounding box before the draw clears only the first, so the move still
    // reaches the screen.
    transformDirty_ = true;
    transformUpdated_ = true;
}

void Node::setPosition(const Vec2& position) {
    // Setting an equal value leaves the flags alone, which keeps a still node on the short path
    // through visit.
    if (position_ == position) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchorPoint_ == anchor) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    if (contentSize_ == size) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX_ == scaleX && scaleY_ == scaleY) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degreesClockwise) {
    if (rotation_ == degreesClockwise) return;
    rotation_ = degreesClockwise;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    if (skewX_ == degrees) return;
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    if (skewY_ == degrees) return;
    skewY_ = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // translate(position) · rotate · scale · skew · translate(−anchor), multiplied out.
    // Most nodes neither turn nor lean; the trigonometry stays out of their way.
    const LinearPart m =
        rotation_ != 0 || skewX_ != 0 || skewY_ != 0 ? turnedAndLeaned() : LinearPart{scaleX_, 0, 0, scaleY_};
    // The translation is chosen so that the anchor lands on position_. With position (100, 50),
    // size 40 by 20, anchor (0.5, 0.5) and scale 2, the anchor is (20, 10) and the translation
    // (100 - 40, 50 - 20) = (60, 30); the point (20, 10) then maps to (100, 50).
    const Vec2 anchor = getAnchorPointInPoints();
    transform_ = AffineTransform{m.a,
                                 m.b,
                                 m.c,
                                 m.d,
                                 position_.x - (m.a * anchor.x + m.c * anchor.y),
                                 position_.y - (m.b * anchor.x + m.d * anchor.y)};
    transformDirty_ = false;
    return transform_;
}

// Builds the 2 by 2 part for nodes that rotate or skew. A positive angle turns the x axis towards
// negative y: at 90 degrees and scale 1, a is 0 and b is -1, so (1, 0) maps to (0, -1).
Node::LinearPart Node::turnedAndLeaned() const {
    float a = scaleX_, b = 0, c = 0, d = scaleY_;
    if (rotation_ != 0) {
        const double radians = rotation_ * std::numbers::pi / 180.0;
        const float cosine = static_cast<float>(std::cos(radians));
        const float sine = static_cast<float>(std::sin(radians));
        a = cosine * scaleX_;
        b = -sine * scaleX_;
        c = sine * scaleY_;
        d = cosine * scaleY_;
    }
    if (skewX_ != 0 || skewY_ != 0) {
        const float tanX = tanDegrees(skewX_);
        const float tanY = tanDegrees(skewY_);
        // The old a and b are needed for c and d after a and b have been overwritten. With no
        // rotation, scale 1 and skewX_ 45, c becomes 1, so a point 10 up shifts 10 to the right.
        const float a0 = a, b0 = b;
        a = a0 + c * tanY;
        b = b0 + d * tanY;
        c = a0 * tanX + c;
        d = b0 * tanX + d;
    }
    return {a, b, c, d};
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Walks up to the root and multiplies each parent on the left. worldTransform_ is not used
    // because it is only as fresh as the last visit, whereas this result also holds between frames
    // and for hidden nodes.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor and not from the node's origin: with the anchor at (20, 10), the
    // node point (25, 10) becomes (5, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The anchor is added before the transform because it is given in the node's own units, which
    // rotation and scale still have to act on.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives the zero vector, which cannot be told apart from a touch at the node's
    // origin.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2{};
}

// The box is in the parent's space and covers this node's content size only, not its children.
Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect{Vec2{}, contentSize_}); }

// --- Look --------------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    // Hidden subtrees are not visited, so their world transforms may be stale.
    if (visible) transformUpdated_ = true;
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    // realOpacity_ keeps what was asked for; the displayed value also depends on the parent, with
    // 255 standing in when there is no parent or it does not cascade.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiplyChannel(realOpacity_, parentOpacity);
    const uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : 255;
    // Recurses even when cascading is off, passing 255, so that children lose any dimming received
    // earlier. The cost grows with the size of the subtree.
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {multiplyChannel(realColor_.r, parentColor.r), multiplyChannel(realColor_.g, parentColor.g),
                       multiplyChannel(realColor_.b, parentColor.b)};
    const Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    // The flag concerns only what the children receive; this node's own displayed opacity stays
    // the same.
    const uint8_t passed = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    const Color3B passed = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

// --- Order and children ------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (localZOrder_ == z) return;
    if (parent_) {
        // Goes through the parent, which must mark its list for sorting; a node without a parent
        // only stores the value for a later addChild.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->parent_ != this) {
        log("Node::reorderChild: the node is not a child of this node; ignored");
        return;
    }
    child->localZOrder_ = localZOrder;
    // A fresh number puts the child last among equals, even if its z is unchanged. If siblings at
    // z 2 arrived as 6 and 7 and the counter stands at 8, a child moved to z 2 is drawn after
    // both.
    child->orderOfArrival_ = gNextOrderOfArrival++;
    reorderChildDirty_ = true;
}

void Node::sortAllChildren() {
    // Sorting waits until visitChildren needs the order, so many additions in one frame cost a
    // single sort.
    if (!reorderChildDirty_) return;
    // Keys are unique (order of arrival), so an unstable sort gives a stable order.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderChildDirty_ = false;
}

bool Node::isAncestorOf(const Node* node) const {
    // Starts at the node itself, so a node counts as its own ancestor; insertChild relies on this
    // to refuse adding a node to itself.
    for (const Node* p = node; p != nullptr; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

void Node::addChild(Node* child) { insertChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // A node that already has a parent keeps its name, since insertChild will refuse it.
    if (child && child->parent_ == nullptr) child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (child == nullptr) {
        log("Node::addChild: null child; ignored");
        return;
    }
    if (child->parent_ != nullptr) {
        log("Node::addChild: the node already has a parent; remove it first. Ignored");
        return;
    }
    // Without this check a cycle could form, and the loops that follow parent_ to the root would
    // not end.
    if (child->isAncestorOf(this)) {
        log("Node::addChild: a node cannot be added to itself or its own subtree; ignored");
        return;
    }
    // This reference belongs to the parent and is given back in detachChild or in the destructor.
    child->retain();
    children_.push_back(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = gNextOrderOfArrival++;
    // The cached world matrix may come from an earlier parent, so the next visit must rebuild it.
    child->transformUpdated_ = true;
    reorderChildDirty_ = true;
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // Comes last, so that callbacks find the child fully linked and with its displayed colour and
    // opacity set. If this node is off stage, its own onEnter brings the child in later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    // INVALID_TAG finds nothing, even when a child carries that value.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // With duplicate names the first in the list wins, and sorting by z can change which one that
    // is.
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Gives null when the topmost node is not a Scene, as in a subtree that is not attached to
    // one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its exit callbacks, which may run user code.
    RefPtr<Node> keep(child);
    // Exit callbacks and clean-up run while parent_ is still set, so user code can still reach the
    // parent; the unlinking follows.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks may have moved the child in the list.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it == children_.end()) return;  // already detached by a callback
        index = static_cast<std::size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    // Gives back the reference from insertChild; the local one may then be the last, in which case
    // the child is freed on return.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) {
        log("Node::removeChild: null child; ignored");
        return;
    }
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        log("Node::removeChild: the node is not a child of this node (removed twice?); ignored");
        return;
    }
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child == nullptr) {
        log("Node::removeChildByTag: no child with tag %d; ignored", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (child == nullptr) {
        log("Node::removeChildByName: no child named \"%s\"; ignored", name.c_str());
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // From the back so each removal is cheap; callbacks may remove others too.
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ == nullptr) {
        log("Node::removeFromParent: the node has no parent (removed twice?); ignored");
        return;
    }
    // May free this node if the parent held the last reference, so nothing may touch members after
    // this call.
    parent_->removeChild(this, cleanup);
}

// --- Life on stage -----------------------------------------------------------

namespace {
// Children may add or remove siblings from their callbacks; walk a retained copy.
// The copies of all nested walks share one stack that keeps its capacity, so
// taking a subtree off the stage in a steady frame does not allocate.
std::vector<RefPtr<Node>>& snapshotStack() {
    thread_local std::vector<RefPtr<Node>> stack;
    return stack;
}

// Gives the retained children back one at a time, so a node freed by its last
// release may walk its own children on the same stack.
class SnapshotFrame {
public:
    explicit SnapshotFrame(const std::vector<Node*>& children) : base_(snapshotStack().size()) {
        snapshotStack().insert(snapshotStack().end(), children.begin(), children.end());
        // Fixed at construction, so entries that nested walks push above it are not taken for
        // children of this one.
        end_ = snapshotStack().size();
    }
    ~SnapshotFrame() {
        std::vector<RefPtr<Node>>& stack = snapshotStack();
        while (stack.size() > base_) {
            // Moved out before pop_back, so the release happens once the vector has finished
            // shrinking; a destructor that runs then can use the stack.
            RefPtr<Node> last = std::move(stack.back());
            stack.pop_back();
        }
    }
    // A copy would share the same base and hand the entries back twice.
    SnapshotFrame(const SnapshotFrame&) = delete;
    SnapshotFrame& operator=(const SnapshotFrame&) = delete;
    std::size_t begin() const { return base_; }
    std::size_t end() const { return end_; }

private:
    std::size_t base_;
    std::size_t end_ = 0;
};

template <class F>
void forEachChildSnapshot(const std::vector<Node*>& children, F&& f) {
    if (children.empty()) return;
    const SnapshotFrame frame(children);
    // By index: nested walks may grow the stack and move its items.
    for (std::size_t i = frame.begin(); i < frame.end(); ++i) f(snapshotStack()[i].get());
}
}  // namespace

void Node::onEnter() {
    if (running_) return;
    // Set before the children are walked, so that a child added by a callback is entered at once
    // by insertChild; it is missing from the copied list.
    running_ = true;
    forEachChildSnapshot(children_, [this](Node* child) {
        // A callback may have removed a sibling, or removed and added it again, which has already
        // entered it; both are passed over.
        if (child->parent_ == this && !child->running_) child->onEnter();
    });
    // Timers, actions and listeners of this node start again only after its children have entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSnapshot(children_, [this](Node* child) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChildSnapshot(children_, [this](Node* child) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    if (!running_) return;
    // The node falls silent before its children leave, the reverse of onEnter.
    pause();
    running_ = false;
    forEachChildSnapshot(children_, [this](Node* child) {
        if (child->parent_ == this && child->running_) child->onExit();
    });
}

void Node::cleanup() {
    // Ends what pause would only suspend, for this node and its whole subtree; actions and
    // callbacks must be set up again if the node returns to the stage.
    stopAllActions();
    unscheduleAllCallbacks();
    if (hasListeners_) getEventDispatcher()->removeEventListenersForTarget(this);
    forEachChildSnapshot(children_, [](Node* child) { child->cleanup(); });
}

void Node::pause() {
    // Acts on this node alone and does not recurse; in onExit the children pause through their own
    // calls.
    paused_ = true;
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    if (hasActions_) director->getActionManager()->pauseTarget(this);
    if (hasListeners_) director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    paused_ = false;
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    if (hasActions_) director->getActionManager()->resumeTarget(this);
    if (hasListeners_) director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// --- Actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        log("Node::runAction: null action; ignored");
        return nullptr;
    }
    // An action given to a node that is off stage or paused is added in the paused state and waits
    // for resume, which onEnter calls.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
    if (hasActions_) Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    if (!hasActions_) return 0;
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling --------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !running_ || paused_);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0, REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, key, interval, repeat, delay,
                                                      !running_ || paused_, this);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 means one call after the delay, as opposed to REPEAT_FOREVER above.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

// --- Drawing -----------------------------------------------------------------

void Node::visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) {
    // Skips the whole subtree and leaves transformUpdated_ as it is, so a move made while hidden
    // is not lost.
    if (!visible_) return;
    // Every branch ends in a tail call, so a still node keeps nothing on the stack.
    if (parentChanged || transformUpdated_) return visitMoved(canvas, parentToWorld);
    // Most nodes are leaves: they only draw.
    if (children_.empty()) return draw(canvas, worldTransform_);
    visitChildren(canvas, false);
}

void Node::visitMoved(Canvas& canvas, const AffineTransform& parentToWorld) {
    // The local matrix acts first and the parent's second, hence the order of the factors.
    worldTransform_ = parentToWorld * getNodeToParentTransform();
    // Cleared before drawing, so that a move made during this visit marks the node again for the
    // next frame.
    transformUpdated_ = false;
    if (children_.empty()) return draw(canvas, worldTransform_);
    // The children's world matrices depend on this one, so they must be rebuilt even if no child
    // moved.
    visitChildren(canvas, true);
}

void Node::visitChildren(Canvas& canvas, bool changed) {
    sortAllChildren();
    // The list is read afresh each time in case a child's visit changes it.
    std::size_t i = 0;
    // Children with negative z lie behind the node's own drawing. With z values -1, 0 and 3, the
    // child at -1 is visited first, then the node draws itself, then 0 and 3 follow; the sort
    // above lets the loop stop at the first z that is not negative.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(canvas, worldTransform_, changed);
    }
    draw(canvas, worldTransform_);
    for (; i < children_.size(); ++i) children_[i]->visit(canvas, worldTransform_, changed);
}

void Node::draw(Canvas&, const AffineTransform&) {}

}  // namespace engine
