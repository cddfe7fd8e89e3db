#pragma once
// The javelin: standing in the ground on the pick-up part, later thrown by the
// gameplay. Done once the athlete has run past its landing, landed once it hit.
#include "engine/render/SkeletonNode.h"
#include "engine/render/Sprite.h"

class Javelin : public engine::Sprite {
public:
    static Javelin* create();
    bool init() override;

    bool isDone() const { return done_; }
    void setDone(bool done) { done_ = done; }
    bool isLanded() const { return landed_; }
    void setLanded(bool landed) { landed_ = landed; }
    // Null when the javelin skeleton could not be loaded.
    engine::SkeletonNode* getSkeleton() const { return skeleton_; }

    Javelin() = default;

private:
    engine::SkeletonNode* skeleton_ = nullptr;  // a child
    bool done_ = false;
    bool landed_ = false;
};
