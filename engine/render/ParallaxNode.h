#pragma once
// A node whose children follow its movement on screen at their own ratio: a child with
// ratio r moves r times as far as the parallax node itself moves on screen (0: it stays
// put, 1: it moves with the world, ½: distant scenery). Its offset is where it sits,
// in the node's space, while the node is at the world origin.
//
// "Movement on screen" is that of the node's origin in world points, whatever moved it
// (its own position or any ancestor's, such as a camera layer); the ratio applies per
// world axis. Children added with the plain addChild are not managed and move with the
// node.
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    using Node::addChild;
    void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Places the managed children for where the node is now; every visit does it first,
    // and code that needs the places before the next frame may call it.
    void updateChildPositions();

    void visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) override;

    ParallaxNode() = default;

private:
    void placeChildren(const AffineTransform& nodeToWorld);

    struct Layer {
        Node* child;  // a child of this node (the node's children own it)
        Vec2 ratio;
        Vec2 offset;
    };
    std::vector<Layer> layers_;
};

}  // namespace engine
