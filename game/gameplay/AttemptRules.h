#pragma once
// The fixed tables of an attempt: what a tap on each kind of element means, the
// metres a speed-up tap adds to a throw or a jump, and what the run-up charge earns.
#include "game/core/GameTypes.h"
#include "game/track/TrackTypes.h"

// The judgement of one tap, by the element under the athlete.
enum TAP_RESULT : int {
    TAP_PERFECT = 100,          // centre strip of a speed-up mark
    TAP_PERFECT_JUMP = 101,     // strip of a hurdle mark
    TAP_PERFECT_TAKEOFF = 102,  // strip of the take-off mark
    TAP_GOOD = 200,             // speed-up mark
    TAP_GOOD_JUMP = 201,        // hurdle mark (also the gold rush hurdle mark)
    TAP_GOOD_TAKEOFF = 202,     // take-off mark
    TAP_NOTHING_UNDER = 400,    // bare track: the athlete falls
    TAP_SPENT = 1000,           // a used element or one a tap means nothing on
};

namespace attempt_rules {

// Each discipline laid after the first makes the athlete run faster for the rest of
// the attempt (game_tuning: 0.75 % of its base speed), up to a cap (+50 %, after 67
// disciplines). Beyond that a perfect run (about four start speeds at its fastest)
// would travel more than the perfect strip's width (a quarter of the track's height)
// in one frame at 60 Hz, then more than a whole mark: marks no tap could reach, and an
// end to any attempt however well it is played.

// `hasElement` false gives 400; an inactive element, or a kind a tap means nothing
// on, gives 1000.
TAP_RESULT tapResult(bool hasElement, trackpart_element kind, bool active);

// Metres a good (200) or perfect (100) speed-up tap adds on a javelin or long-jump track.
float tapBonus(TAP_RESULT result, TRACK_BY_SPORT_DISCIPLINE discipline, track_part_level level);

// Points of a released charge: p is the filled share of the build-up.
int chargePoints(track_part_level level, float filled);
// Metres a released charge adds to the throw or the jump; 0 on other tracks.
float chargeBonus(TRACK_BY_SPORT_DISCIPLINE discipline, track_part_level level, float filled);

}  // namespace attempt_rules
