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
    if (stencil == _stencil.get()) return;
    if (_stencil && isRunning()) _stencil->onExit();
    _stencil = stencil;
    if (_stencil && isRunning()) _stencil->onEnter();
}

void ClippingNode::setInverted(bool inverted) {
    if (inverted && !_inverted) log("ClippingNode: an inverted clip is not supported; children draw unclipped");
    _inverted = inverted;
}

void ClippingNode::setClippingRegion(const Rect& region) {
    _region = region;
    _hasRegion = true;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();  // so the stencil's own actions run
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

bool ClippingNode::worldClip(const AffineTransform& nodeToWorld, Rect& clip) const {
    if (_inverted) return false;
    if (!_stencil) {
        if (!_hasRegion) return false;
        clip = nodeToWorld.apply(_region);
        return true;
    }
    Rect box{Vec2::ZERO, _stencil->getContentSize()};
    if (box.size.width <= 0 && box.size.height <= 0) {
        bool first = true;
        for (const Node* child : _stencil->getChildren()) {
            box = first ? child->getBoundingBox() : box.unionWithRect(child->getBoundingBox());
            first = false;
        }
    }
    clip = (nodeToWorld * _stencil->getNodeToParentTransform()).apply(box);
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
