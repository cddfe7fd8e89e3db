#pragma once
// The gold rush plan: thirteen gold rush hurdles, each followed by a row of coins that
// grows longer toward the end. The catalogue takes one record per coins part.
#include <vector>

#include "engine/core/Size.h"
#include "game/track/TrackManager.h"

struct bonus_part_struct {
    trackpart_element element = ELEMENT_NONE;  // always ELEMENT_COIN in the plan
    track_part_level level = PART_LEVEL_NONE;  // of the part's gold rush hurdle
    engine::Size size;
    int index = 0;
    int coinCount = 0;
    float distanceFactor = 0;  // gap between the hurdle and the first coin, in track heights
};

class BonusTrackManager : public TrackManager {
public:
    BonusTrackManager() = default;

    void add_bonus_track_part_level(trackpart_element element, track_part_level level, int coins, float distance);
    // The same thirteen records whatever the score.
    void configureWithScore(int score);
    using TrackManager::configureWithScore;
    // The next record in planning order, or the default record (level -1) when none is left.
    bonus_part_struct get_bonus_coins_object();

    const std::vector<bonus_part_struct>& getBonusItems() const { return bonusItems_; }

private:
    std::vector<bonus_part_struct> bonusItems_;
};
