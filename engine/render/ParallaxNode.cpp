#include "engine/render/ParallaxNode.h"

#include <algorithm>

namespace engine {

ParallaxNode* ParallaxNode::create() { return createRef<ParallaxNode>(); }

void ParallaxNode::addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset) {
    const size_t before = getChildrenCount();
    Node::addChild(child, localZOrder);
    if (getChildrenCount() == before) return;  // refused (and logged) by the node
    layers_.push_back({child, ratio, offset});
    updateChildPositions();
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    std::erase_if(layers_, [child](const Layer& layer) { return layer.child == child; });
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    layers_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::updateChildPositions() { placeChildren(getNodeToWorldTransform()); }

void ParallaxNode::placeChildren(const AffineTransform& nodeToWorld) {
    // The node's origin in the world, and how a world-space shift reads in the node's space.
    const Vec2 origin = nodeToWorld.apply(Vec2::ZERO);
    const AffineTransform worldToNodeLinear =
        AffineTransform{nodeToWorld.a, nodeToWorld.b, nodeToWorld.c, nodeToWorld.d, 0, 0}.inverse();
    for (const Layer& layer : layers_) {
        // On screen the child sits at origin + shift; it should sit at ratio · origin + offset.
        const Vec2 worldShift{(layer.ratio.x - 1) * origin.x, (layer.ratio.y - 1) * origin.y};
        const Vec2 position = layer.offset + worldToNodeLinear.applyToVector(worldShift);
        if (!layer.child->getPosition().fuzzyEquals(position, 1e-4f)) layer.child->setPosition(position);
    }
}

void ParallaxNode::visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) {
    if (isVisible()) placeChildren(parentToWorld * getNodeToParentTransform());
    Node::visit(canvas, parentToWorld, parentChanged);
}

}  // namespace engine
