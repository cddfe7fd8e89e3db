#pragma once
// The catalogue's data: the parts of each discipline's track in order, and the
// elements each fixed part carries. Parts whose contents come from a plan or are
// drawn at random are built in code (TrackList.cpp).
#include <vector>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "game/core/GameTypes.h"
#include "game/track/TrackTypes.h"
#include "game/tuning/Tuning.h"

// Plain track between the gold rush's start flag and its first hurdle part, in world
// widths: its first hurdle mark reaches the athlete as long after the start tap as a
// normal attempt's first mark does (about 2.6 s), though at the gold rush's own speed.
// Without it the reward was easy to lose in its first two seconds. The one in force is
// tuned (`gold_rush_lead_in`); this is the shipped one.
inline constexpr float kGoldRushLeadIn = game_tuning::Tuning{}.goldRushLeadIn;

// A width as multiples of the world width W and of the track height H; `tunedW`, when
// set, reads the multiple of W from the tuning in force when the track is laid.
struct LayoutWidth {
    float ofW = 0;
    float ofH = 0;
    float (*tunedW)() = nullptr;
    float of(engine::Size worldAndTrack) const {
        return (tunedW ? tunedW() : ofW) * worldAndTrack.width + ofH * worldAndTrack.height;
    }
};

struct LayoutRow {
    enum class Repeat {
        Once,
        EachGenericPart,    // n parts, n planned by the manager, sharing the width
        GoldRushCoinParts,  // 13 parts of the width each, the thirteenth 1.5 times as wide
    };
    trackpart_ids id;
    LayoutWidth width;
    Repeat repeat = Repeat::Once;
    bool takesPlan = false;          // the part takes its entry from the track's plan
    bool withoutStartCoins = false;  // a start part that never carries coins
    bool marksLastGeneric = false;   // the last generic part gets isLastElementPart
};

// The parts of a discipline's track in order; null for a discipline without a layout.
const std::vector<LayoutRow>* layoutOf(TRACK_BY_SPORT_DISCIPLINE discipline);

// One element of a fixed part, at a fraction of the part's size.
struct Placement {
    trackpart_element kind;
    engine::Vec2 pos;
    track_part_level level = PART_LEVEL_NONE;
    bool tilt = true;
    bool partSized = false;      // the element is as large as the part
    engine::Size ofTrackHeight;  // else a size in track heights; zero keeps the kind's own

    Placement noTilt() const {
        Placement p = *this;
        p.tilt = false;
        return p;
    }
    Placement atLevel(int k) const {
        Placement p = *this;
        p.level = static_cast<track_part_level>(k);
        return p;
    }
    Placement wholePart() const {
        Placement p = *this;
        p.partSized = true;
        return p;
    }
    Placement sized(float widthInH, float heightInH) const {
        Placement p = *this;
        p.ofTrackHeight = {widthInH, heightInH};
        return p;
    }
};

// The fixed elements of a part id, in placing order; null for parts without them.
const std::vector<Placement>* placementsOf(int id);
