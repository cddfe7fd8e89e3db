#pragma once
// The hurdle standing behind each hurdle mark (kind ELEMENT_HURDLE_BAR). It can be
// knocked over once and wobble once; the gameplay decides which.
#include "engine/render/SkeletonNode.h"
#include "game/track/TrackPartElement.h"

class Hardle : public TrackPartElement {
public:
    // Kind and level stay unset (-1) until the part sets them.
    static Hardle* create();
    bool init() override;

    // Knocked over by a runner who did not jump: plays "fall", once.
    void fall_hardle();
    // Brushed by a trailing foot: plays "not_perfect", once.
    void colide_hardle();

    bool isFallen() const { return fallen_; }
    bool isCollided() const { return collided_; }
    // Null when the hurdle skeleton could not be loaded.
    engine::SkeletonNode* getSkeleton() const { return skeleton_; }

    Hardle() = default;

private:
    static constexpr int kReactionTrack = 111;

    engine::SkeletonNode* skeleton_ = nullptr;  // a child
    bool fallen_ = false;
    bool collided_ = false;
};
