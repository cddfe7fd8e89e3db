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

void* Node::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return SmallObjectPool::nodes().allocate(size);
}

void Node::operator delete(void* memory, std::size_t size) noexcept {
    SmallObjectPool::nodes().deallocate(memory, size);
}

Node::Node() = default;

Node::~Node() {
    // Children normally leave before; these are the ones still attached.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    Director* director = Director::getInstance();
    if (_hasActions) director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    if (_hasListeners) director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() { return createRef<Node>(); }

bool Node::init() { return true; }

// --- Geometry ----------------------------------------------------------------

void Node::markTransformDirty() {
    _transformDirty = true;
    _transformUpdated = true;
}

void Node::setPosition(const Vec2& position) {
    if (_position == position) return;
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (_anchorPoint == anchor) return;
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) {
    if (_contentSize == size) return;
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (_scaleX == scaleX && _scaleY == scaleY) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degreesClockwise) {
    if (_rotation == degreesClockwise) return;
    _rotation = degreesClockwise;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    if (_skewX == degrees) return;
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    if (_skewY == degrees) return;
    _skewY = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    // translate(position) · rotate · scale · skew · translate(−anchor), multiplied out.
    // Most nodes neither turn nor lean; the trigonometry stays out of their way.
    const LinearPart m =
        _rotation != 0 || _skewX != 0 || _skewY != 0 ? turnedAndLeaned() : LinearPart{_scaleX, 0, 0, _scaleY};
    const Vec2 anchor = getAnchorPointInPoints();
    _transform = AffineTransform{m.a,
                                 m.b,
                                 m.c,
                                 m.d,
                                 _position.x - (m.a * anchor.x + m.c * anchor.y),
                                 _position.y - (m.b * anchor.x + m.d * anchor.y)};
    _transformDirty = false;
    return _transform;
}

Node::LinearPart Node::turnedAndLeaned() const {
    float a = _scaleX, b = 0, c = 0, d = _scaleY;
    if (_rotation != 0) {
        const double radians = _rotation * std::numbers::pi / 180.0;
        const float cosine = static_cast<float>(std::cos(radians));
        const float sine = static_cast<float>(std::sin(radians));
        a = cosine * _scaleX;
        b = -sine * _scaleX;
        c = sine * _scaleY;
        d = cosine * _scaleY;
    }
    if (_skewX != 0 || _skewY != 0) {
        const float tanX = tanDegrees(_skewX);
        const float tanY = tanDegrees(_skewY);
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
    for (const Node* p = _parent; p != nullptr; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2{};
}

Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect{Vec2{}, _contentSize}); }

// --- Look --------------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (_visible == visible) return;
    _visible = visible;
    // Hidden subtrees are not visited, so their world transforms may be stale.
    if (visible) _transformUpdated = true;
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    updateDisplayedOpacity(_parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiplyChannel(_realOpacity, parentOpacity);
    const uint8_t passed = _cascadeOpacity ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(_parent && _parent->_cascadeColor ? _parent->_displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = {multiplyChannel(_realColor.r, parentColor.r), multiplyChannel(_realColor.g, parentColor.g),
                       multiplyChannel(_realColor.b, parentColor.b)};
    const Color3B passed = _cascadeColor ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    const uint8_t passed = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    const Color3B passed = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(passed);
}

// --- Order and children ------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->_parent != this) {
        log("Node::reorderChild: the node is not a child of this node; ignored");
        return;
    }
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = gNextOrderOfArrival++;
    _reorderChildDirty = true;
}

void Node::sortAllChildren() {
    if (!_reorderChildDirty) return;
    // Keys are unique (order of arrival), so an unstable sort gives a stable order.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

bool Node::isAncestorOf(const Node* node) const {
    for (const Node* p = node; p != nullptr; p = p->_parent) {
        if (p == this) return true;
    }
    return false;
}

void Node::addChild(Node* child) { insertChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child && child->_parent == nullptr) child->_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (child == nullptr) {
        log("Node::addChild: null child; ignored");
        return;
    }
    if (child->_parent != nullptr) {
        log("Node::addChild: the node already has a parent; remove it first. Ignored");
        return;
    }
    if (child->isAncestorOf(this)) {
        log("Node::addChild: a node cannot be added to itself or its own subtree; ignored");
        return;
    }
    child->retain();
    _children.push_back(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = gNextOrderOfArrival++;
    child->_transformUpdated = true;
    _reorderChildDirty = true;
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its exit callbacks, which may run user code.
    RefPtr<Node> keep(child);
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks may have moved the child in the list.
    if (index >= _children.size() || _children[index] != child) {
        auto it = std::find(_children.begin(), _children.end(), child);
        if (it == _children.end()) return;  // already detached by a callback
        index = static_cast<std::size_t>(it - _children.begin());
    }
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) {
        log("Node::removeChild: null child; ignored");
        return;
    }
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) {
        log("Node::removeChild: the node is not a child of this node (removed twice?); ignored");
        return;
    }
    detachChild(child, static_cast<std::size_t>(it - _children.begin()), cleanup);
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
    while (!_children.empty()) detachChild(_children.back(), _children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent == nullptr) {
        log("Node::removeFromParent: the node has no parent (removed twice?); ignored");
        return;
    }
    _parent->removeChild(this, cleanup);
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
        end_ = snapshotStack().size();
    }
    ~SnapshotFrame() {
        std::vector<RefPtr<Node>>& stack = snapshotStack();
        while (stack.size() > base_) {
            RefPtr<Node> last = std::move(stack.back());
            stack.pop_back();
        }
    }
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
    if (_running) return;
    _running = true;
    forEachChildSnapshot(_children, [this](Node* child) {
        if (child->_parent == this && !child->_running) child->onEnter();
    });
    resume();
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSnapshot(_children, [this](Node* child) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChildSnapshot(_children, [this](Node* child) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    if (!_running) return;
    pause();
    _running = false;
    forEachChildSnapshot(_children, [this](Node* child) {
        if (child->_parent == this && child->_running) child->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (_hasListeners) getEventDispatcher()->removeEventListenersForTarget(this);
    forEachChildSnapshot(_children, [](Node* child) { child->cleanup(); });
}

void Node::pause() {
    _paused = true;
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    if (_hasActions) director->getActionManager()->pauseTarget(this);
    if (_hasListeners) director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    _paused = false;
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    if (_hasActions) director->getActionManager()->resumeTarget(this);
    if (_hasListeners) director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// --- Actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        log("Node::runAction: null action; ignored");
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
    if (_hasActions) Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    if (!_hasActions) return 0;
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling --------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !_running || _paused);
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
                                                      !_running || _paused, this);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

// --- Drawing -----------------------------------------------------------------

void Node::visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) {
    if (!_visible) return;
    // Every branch ends in a tail call, so a still node keeps nothing on the stack.
    if (parentChanged || _transformUpdated) return visitMoved(canvas, parentToWorld);
    // Most nodes are leaves: they only draw.
    if (_children.empty()) return draw(canvas, _worldTransform);
    visitChildren(canvas, false);
}

void Node::visitMoved(Canvas& canvas, const AffineTransform& parentToWorld) {
    _worldTransform = parentToWorld * getNodeToParentTransform();
    _transformUpdated = false;
    if (_children.empty()) return draw(canvas, _worldTransform);
    visitChildren(canvas, true);
}

void Node::visitChildren(Canvas& canvas, bool changed) {
    sortAllChildren();
    // The list is read afresh each time in case a child's visit changes it.
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(canvas, _worldTransform, changed);
    }
    draw(canvas, _worldTransform);
    for (; i < _children.size(); ++i) _children[i]->visit(canvas, _worldTransform, changed);
}

void Node::draw(Canvas&, const AffineTransform&) {}

}  // namespace engine
