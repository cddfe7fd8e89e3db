/*
 * Limits the drawing of a node's subtree to a rectangle by pushing it on the canvas around
 * Node::visit. worldClip derives that rectangle anew on each visible visit, from the stencil or
 * else from the region. The stencil is not among the children, so this class passes enter and exit
 * on to it.
 */
#include "engine/render/ClippingNode.h"

#include "engine/core/Canvas.h"
#include "engine/core/Log.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createRef<ClippingNode>(); }
ClippingNode* ClippingNode::create(Node* stencil) { return createRef<ClippingNode>(stencil); }

bool ClippingNode::init() { return Node::init(); }

bool ClippingNode::init(Node* stencil) {
    if (!init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    // The old stencil must leave before the assignment drops the reference to it. Setting null
    // brings the clipping region back into use.
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::setInverted(bool inverted) {
    if (inverted && !inverted_) log("ClippingNode: an inverted clip is not supported; children draw unclipped");
    inverted_ = inverted;
}

void ClippingNode::setClippingRegion(const Rect& region) {
    region_ = region;
    hasRegion_ = true;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();  // so the stencil's own actions run
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

bool ClippingNode::worldClip(const AffineTransform& nodeToWorld, Rect& clip) const {
    if (inverted_) return false;
    if (!stencil_) {
        if (!hasRegion_) return false;
        clip = nodeToWorld.apply(region_);
        return true;
    }
    Rect box{Vec2::ZERO, stencil_->getContentSize()};
    if (box.size.width <= 0 && box.size.height <= 0) {
        bool first = true;
        for (const Node* child : stencil_->getChildren()) {
            // The first child replaces the box instead of joining it; otherwise a lone child at
            // (100, 100) would stretch the clip back to the origin. With no children the box stays
            // empty and still clips.
            box = first ? child->getBoundingBox() : box.unionWithRect(child->getBoundingBox());
            first = false;
        }
    }
    // Applied right to left: stencil space to this node's space, then to the world.
    clip = (nodeToWorld * stencil_->getNodeToParentTransform()).apply(box);
    return true;
}

void ClippingNode::visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) {
    Rect clip;
    if (!isVisible() || !worldClip(parentToWorld * getNodeToParentTransform(), clip)) {
        Node::visit(canvas, parentToWorld, parentChanged);
        return;
    }
    canvas.pushClipRect(clip);
    Node::visit(canvas, parentToWorld, parentChanged);
    canvas.popClipRect();
}

}  // namespace engine
