#pragma once
// A node that shows its children only inside a rectangle, through the renderer's scissor.
//
// The rectangle is the stencil's bounding box: the stencil node is placed in the
// clipping node's space like a child (but not drawn), and its content rectangle (or,
// when it has no size, the boxes of its children) through its transform gives the clip,
// as an axis-aligned rectangle on screen. An alpha threshold is kept for callers but the
// clip stays that rectangle: a stencil picture's transparent parts are not cut out. An
// inverted clip (children outside the stencil) cannot be a scissor and draws unclipped,
// with one log line. Without a stencil, a clipping region in the node's own space may be
// given instead; with neither, nothing is clipped.
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted);
    bool isInverted() const { return inverted_; }

    // A rectangle in the node's own space, used while there is no stencil.
    void setClippingRegion(const Rect& region);
    const Rect& getClippingRegion() const { return region_; }

    void onEnter() override;
    void onExit() override;
    void visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) override;

    ClippingNode() = default;

private:
    // The clip in world points, or false when nothing is to be clipped.
    bool worldClip(const AffineTransform& nodeToWorld, Rect& clip) const;

    RefPtr<Node> stencil_;
    Rect region_;
    bool hasRegion_ = false;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
