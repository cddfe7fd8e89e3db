#pragma once
// The catalogue of the game's fixed track layouts. `get_track` lays the whole track
// of one discipline (or one more stretch of javelin field) from its plan;
// `get_trackpart` builds one part by its id and places its elements. No state.
#include "engine/core/Size.h"
#include "game/core/GameTypes.h"
#include "game/track/Track.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackPart.h"

class TrackList {
public:
    // A new track for a world W wide and a track strip H high (`size`). `score` is the
    // run's score; a discipline never finished plans from 0. `index` is the stretch
    // number of an extra javelin field, -1 (no start coins) or 0 otherwise. A
    // discipline outside 1-7 gives a track without parts.
    static Track* get_track(TRACK_BY_SPORT_DISCIPLINE discipline, int score, engine::Size size, int index);

    // A new part of `size` with its id set. Parts built from a plan take their entry
    // from `manager` (none with a null manager); `index` numbers a javelin field
    // stretch (id 9) and `coinScore` draws the start coins (id 1, none when negative).
    // An unknown id gives a bare part.
    static TrackPart* get_trackpart(int id, TrackManager* manager, engine::Size size, int index, int coinScore);
};
