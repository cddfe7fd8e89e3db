/*
 * Judges taps and prices them from fixed tables, with no state of its own. tapResult turns the
 * element under the athlete into a TAP_RESULT, which tapBonus turns into metres for the javelin
 * and the long jump. A released charge is valued twice, by chargePoints in points and by
 * chargeBonus in metres.
 */
#include "game/gameplay/AttemptRules.h"

#include <algorithm>

namespace attempt_rules {

TAP_RESULT tapResult(bool hasElement, trackpart_element kind, bool active) {
    if (!hasElement) return TAP_NOTHING_UNDER;
    // Checked before the kind, so a used element gives the same result whatever it is.
    if (!active) return TAP_SPENT;
    switch (kind) {
        case ELEMENT_BOOST: return TAP_GOOD;
        case ELEMENT_BOOST_PERFECT: return TAP_PERFECT;
        case ELEMENT_HURDLE: return TAP_GOOD_JUMP;
        case ELEMENT_HURDLE_PERFECT: return TAP_PERFECT_JUMP;
        case ELEMENT_BONUS_HURDLE: return TAP_GOOD_JUMP;
        case ELEMENT_TAKEOFF_BOOST: return TAP_GOOD_TAKEOFF;
        case ELEMENT_TAKEOFF_BOOST_PERFECT: return TAP_PERFECT_TAKEOFF;
        default: return TAP_SPENT;
    }
}

namespace {
// By level 0, 1, 2.
float byLevel(track_part_level level, float easy, float medium, float hard) {
    switch (level) {
        case PART_LEVEL_EASY: return easy;
        case PART_LEVEL_MEDIUM: return medium;
        case PART_LEVEL_HARD: return hard;
        // A level outside the three earns nothing.
        default: return 0;
    }
}
bool isLevel(track_part_level level) { return level >= PART_LEVEL_EASY && level <= PART_LEVEL_HARD; }
}  // namespace

float tapBonus(TAP_RESULT result, TRACK_BY_SPORT_DISCIPLINE discipline, track_part_level level) {
    const bool javelin = discipline == DISCIPLINE_JAVELIN;
    const bool longJump = discipline == DISCIPLINE_LONG_JUMP;
    if (result == TAP_GOOD) {
        if (javelin) return byLevel(level, 2.5f, 3.0f, 3.5f);
        if (longJump) return byLevel(level, 0.2f, 0.25f, 0.3f);
    } else if (result == TAP_PERFECT) {
        // The perfect bonus is the same at each level, so the level has to be checked here;
        // byLevel does that for the good taps.
        if (javelin && isLevel(level)) return 4.0f;
        if (longJump && isLevel(level)) return 0.35f;
    }
    return 0;
}

int chargePoints(track_part_level level, float filled) {
    if (filled <= 0 || !isLevel(level)) return 0;
    const int small = level == PART_LEVEL_EASY ? 1 : level == PART_LEVEL_MEDIUM ? 2 : 3;
    // Half full is enough for the double: on a hard track 0.4 earns 3 points and 0.5 earns 6.
    return filled < 0.5f ? small : 2 * small;
}

float chargeBonus(TRACK_BY_SPORT_DISCIPLINE discipline, track_part_level level, float filled) {
    // Overfilling earns no extra: on a medium javelin track 0.5 adds 13 metres, and both 1.0 and
    // 1.2 add 26.
    const float share = std::min(filled, 1.0f);
    if (discipline == DISCIPLINE_JAVELIN) return byLevel(level, 23, 26, 30) * share;
    if (discipline == DISCIPLINE_LONG_JUMP) return byLevel(level, 2, 2.5f, 3) * share;
    return 0;
}

}  // namespace attempt_rules
