#pragma once
// The plan tables: for each discipline and score band, the entries a track's plan is
// made of, and the size factors the getters hand out by level.
#include <vector>

#include "engine/core/Size.h"
#include "game/core/GameTypes.h"
#include "game/track/TrackTypes.h"

// `count` entries of one element (generic parts) or one special part, at one level.
struct PlanCall {
    int count;
    trackpart_element element;
    track_part_level level;
    trackpart_ids id;
};

// The calls of the band holding `score`, in order; none for a negative score or a
// discipline without a plan.
std::vector<PlanCall> planCallsFor(TRACK_BY_SPORT_DISCIPLINE discipline, int score);

// Width and height factors by level; false for a level outside 0-2.
bool markSizeFactors(track_part_level level, engine::Size& factors);
bool buildUpSizeFactors(track_part_level level, engine::Size& factors);
