/*
 * Turns a fall cause into a fixed text name for reports and tests; FALL_NONE and any value outside
 * the enum both come out as "none".
 */
#include "game/gameplay/FallCause.h"

const char* fallCauseName(FALL_CAUSE cause) {
    switch (cause) {
        case FALL_MISSED_MARK: return "missed_mark";
        case FALL_BARE_TRACK: return "bare_track";
        case FALL_HURDLE_HIT: return "hurdle_hit";
        case FALL_BUILD_UP_TOO_LONG: return "build_up_too_long";
        case FALL_BUILD_UP_EMPTY: return "build_up_empty";
        case FALL_BUILD_UP_GAP: return "build_up_gap";
        case FALL_TAKEOFF_FOUL: return "takeoff_foul";
        case FALL_NONE: break;
    }
    return "none";
}
