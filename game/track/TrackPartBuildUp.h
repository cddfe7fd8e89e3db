#pragma once
// The stretch before a throw or a take-off where the athlete charges: dark ground
// segments with a yellow start strip and an orange end strip each. While the finger
// is held over a segment a yellow bar fills the ground from where the touch began to
// the athlete; the share of ground filled is the charge.
#include <vector>

#include "engine/render/Sprite.h"
#include "game/track/TrackPart.h"

class TrackPartBuildUp : public TrackPart {
public:
    // Its look, which the instruction pictures of the run-up show too.
    static constexpr engine::Color3B kGroundColour{56, 54, 54};
    static constexpr engine::Color3B kFillColour{254, 233, 65};
    static constexpr engine::Color3B kEndStripColour{253, 138, 36};

    // Itself invisible; the catalogue skews it like the track afterwards.
    static TrackPartBuildUp* createWithSize(const engine::Size& size, track_part_level level);
    using TrackPart::init;
    bool init(const engine::Size& size, track_part_level level);

    // Lays the segments, right end first: one of 0.8 of the width (level 0 and any
    // unknown level), two of 0.4 (level 1) or three of 0.266 (level 2), 0.1 apart.
    void configure();

    // Extends the fill under the held finger to `worldPoint`; false when the point is
    // over no segment or left of the part's origin.
    bool filling_in_progress(engine::Vec2 worldPoint);
    // Freezes the fill under the finger into a bar; true when there is none. False,
    // keeping the fill open, when the point is over no segment.
    bool filling_end(engine::Vec2 worldPoint);
    // Width of the frozen bars over the width of the segments: 0 with nothing filled,
    // more than 1 when bars overlap or run across gaps.
    float getFilledPercent() const;
    // The first segment whose box holds the point (in the part's space), or null.
    engine::Sprite* get_ground_by_pos(engine::Vec2 localPoint) const;

    track_part_level getLevel() const { return level_; }
    const std::vector<engine::Sprite*>& getGroundSegments() const { return groundSegments_; }
    const std::vector<engine::Sprite*>& getFilledBars() const { return filledBars_; }
    engine::Sprite* getCurrentFill() const { return currentFill_; }
    // The last segment's strips.
    TrackPartElement* getStartStrip() const { return startStrip_; }
    TrackPartElement* getEndStrip() const { return endStrip_; }

    TrackPartBuildUp() = default;

private:
    void laySegment(int i, float segmentWidth);

    // All of these are children of the part.
    std::vector<engine::Sprite*> groundSegments_;
    TrackPartElement* startStrip_ = nullptr;
    TrackPartElement* endStrip_ = nullptr;
    std::vector<engine::Sprite*> filledBars_;
    engine::Sprite* currentFill_ = nullptr;
    track_part_level level_ = PART_LEVEL_EASY;
};
