/*
 * Shows the hurdle's skeleton and plays each of its two reactions at most once.
 */
#include "game/track/Hardle.h"

#include "game/track/PropSkeleton.h"

Hardle* Hardle::create() { return engine::createRef<Hardle>(); }

bool Hardle::init() {
    if (!TrackPartElement::init()) return false;
    skeleton_ = attachPropSkeleton(this, "spine/hardle/hardle");
    return true;
}

void Hardle::fall_hardle() {
    if (fallen_) return;
    // Set even without a skeleton, so isFallen reports the knock and not the animation.
    fallen_ = true;
    if (skeleton_) skeleton_->setAnimation(kReactionTrack, "fall", false);
}

void Hardle::colide_hardle() {
    if (collided_) return;
    collided_ = true;
    if (skeleton_) skeleton_->setAnimation(kReactionTrack, "not_perfect", false);
}
