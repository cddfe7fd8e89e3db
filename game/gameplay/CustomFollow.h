#pragma once
// The gameplay camera. It keeps a followed node (the athlete, the flying javelin, a
// marker at the end of a run) at a chosen place across the screen by moving the world
// box's parent horizontally. Two separate per-frame easings: the anchor glides onto
// the followed node, and the anchor's screen place glides to the target offset. Both
// snap once a step is small, so a rate of 1 (or 0) lands at once. The gameplay layer
// calls update() once per frame; the camera never moves anything vertically.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

class CustomFollow : public engine::Ref {
public:
    // Puts a new anchor node into `target` (the world box), which must already have
    // its parent: that parent is the node the camera moves.
    explicit CustomFollow(engine::Node* target);

    // Follows `node` from now on; the offset restarts from the node's current screen
    // place and eases from there to the target offset.
    void set_following_node(engine::Node* node, float rate);
    void set_offset(float target_offset, float rate);
    // One camera step; dt is not used (the easing is per frame).
    void update(float dt);

    // The point the camera is on; tracks ask it whether the view nears their end.
    engine::Node* getAnchor() const { return anchor_.get(); }
    engine::Node* getFollowing() const { return following_.get(); }
    engine::Node* getLayer() const { return layer_; }
    engine::Node* getTarget() const { return target_; }
    float getOffset() const { return offset_; }
    float getTargetOffset() const { return targetOffset_; }
    float getOffsetRate() const { return offsetRate_; }
    float getFollowRate() const { return followRate_; }

protected:
    ~CustomFollow() override = default;

private:
    // Held so that a followed node taken off stage (a landed javelin) stays valid.
    engine::RefPtr<engine::Node> anchor_;
    engine::RefPtr<engine::Node> following_;
    engine::Node* layer_ = nullptr;
    engine::Node* target_ = nullptr;
    float offset_ = 0;
    float targetOffset_ = 0;
    float offsetRate_ = 0.1f;
    float followRate_ = 0.1f;
};
