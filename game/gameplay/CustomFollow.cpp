/*
 * Scrolls the world sideways by easing an anchor node inside the world box and an offset across
 * the screen, then placing the box's parent from the two. The setters record goals and rates, and
 * update() does the moving. Without a target or its parent, layer_ stays null and update() does
 * nothing.
 */
#include "game/gameplay/CustomFollow.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {

// Where `node` sits across the screen.
float sceneX(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()).x : node->getPositionX();
}

}  // namespace

CustomFollow::CustomFollow(engine::Node* target) : anchor_(engine::Node::create()), target_(target) {
    if (!target_) {
        engine::log("camera: no world box to follow in");
        return;
    }
    target_->addChild(anchor_.get());
    layer_ = target_->getParent();
    if (!layer_) engine::log("camera: the world box has no parent to move");
}

void CustomFollow::set_following_node(engine::Node* node, float rate) {
    following_ = node;
    followRate_ = rate;
    if (node && layer_ && target_) {
        // Takes off half the width difference between layer and box: a node at 300 with widths
        // 1000 and 800 gives 200.
        offset_ = sceneX(node) - (layer_->getContentSize().width - target_->getContentSize().width) * 0.5f;
    }
}

void CustomFollow::set_offset(float target_offset, float rate) {
    targetOffset_ = target_offset;
    offsetRate_ = rate;
}

void CustomFollow::update(float /*dt*/) {
    if (!layer_) return;
    if (following_ && anchor_ && following_->getPositionX() != anchor_->getPositionX()) {
        followRate_ = std::min(followRate_, 1.0f);
        const float step = (following_->getPositionX() - anchor_->getPositionX()) * followRate_;
        anchor_->setPositionX(anchor_->getPositionX() + step);
        // At rate 0.1 this snaps once the gap is under one point.
        if (step > -0.1f && step < 0.1f) anchor_->setPositionX(following_->getPositionX());
    }
    if (offset_ != targetOffset_) {
        offsetRate_ = std::min(offsetRate_, 1.0f);
        const float step = (targetOffset_ - offset_) * offsetRate_;
        offset_ += step;
        if (step > -0.01f && step < 0.01f) offset_ = targetOffset_;
    }
    // Offset 200 with the anchor at 1500 puts the layer at -1300.
    layer_->setPositionX(offset_ - anchor_->getPositionX());
}
