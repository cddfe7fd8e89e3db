#pragma once
// What made the athlete fall: the HUD's message tells the player, this tells the
// figures (the balance report, the tests). The first fall of an attempt is the one kept.
enum FALL_CAUSE : int {
    FALL_NONE = 0,           // on its feet, or the attempt ended at an end mark
    FALL_MISSED_MARK,        // a speed-up mark run past untapped
    FALL_BARE_TRACK,         // a tap with no mark under the athlete
    FALL_HURDLE_HIT,         // a hurdle met while running
    FALL_BUILD_UP_TOO_LONG,  // the finger still down when the build-up ended ("TOO MUCH")
    FALL_BUILD_UP_EMPTY,     // the build-up left without any charge
    FALL_BUILD_UP_GAP,       // pressed over build-up ground that cannot be filled
    FALL_TAKEOFF_FOUL,       // ran into the sand pit without taking off
};

// "missed_mark", "bare_track", ...; "none" for FALL_NONE.
const char* fallCauseName(FALL_CAUSE cause);
