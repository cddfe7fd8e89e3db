#include "game/track/TrackPlans.h"

#include <array>

#include "game/tuning/Tuning.h"

namespace {

// One row of a plan table. Rows must stay in ascending order of fromScore, with the first at 0,
// because bandOf takes the last row whose first score is reached.
struct PlanBand {
    int fromScore;  // bands run up to the next band's first score
    std::vector<PlanCall> calls;
};

// The cast checks nothing, so k has to be 0, 1 or 2 to match a named level.
constexpr track_part_level levelOf(int k) { return static_cast<track_part_level>(k); }
// n×(3, Lk): n speed-up marks at level k.
PlanCall boosts(int n, int k) { return {n, ELEMENT_BOOST, levelOf(k), PART_NONE}; }
// n×(6, Lk): n hurdles at level k.
PlanCall hurdles(int n, int k) { return {n, ELEMENT_HURDLE, levelOf(k), PART_NONE}; }
// S7(Lk): the build-up part at level k.
PlanCall buildUp(int k) { return {1, ELEMENT_NONE, levelOf(k), PART_BUILD_UP}; }
// S16(Lk): the long-jump take-off part at level k.
PlanCall takeOff(int k) { return {1, ELEMENT_NONE, levelOf(k), PART_TAKEOFF}; }

// clang-format off
// Running: always 8 generic parts.
const std::vector<PlanBand> kRunning = {
    { 0, {boosts(8, 0)}},
    { 5, {boosts(7, 0), boosts(1, 1)}},
    {10, {boosts(6, 0), boosts(2, 1)}},
    {15, {boosts(5, 0), boosts(3, 1)}},
    {20, {boosts(4, 0), boosts(3, 1), boosts(1, 2)}},
    {30, {boosts(3, 0), boosts(3, 1), boosts(2, 2)}},
    {40, {boosts(2, 0), boosts(4, 1), boosts(2, 2)}},
    {60, {boosts(1, 0), boosts(4, 1), boosts(3, 2)}},
    {80, {boosts(4, 1), boosts(4, 2)}},
};

// Hurdles: always 5 speed-up marks and 5 hurdles.
const std::vector<PlanBand> kHurdles = {
    {  0, {boosts(5, 0), hurdles(5, 0)}},
    {  5, {boosts(4, 0), boosts(1, 1), hurdles(4, 0), hurdles(1, 1)}},
    { 10, {boosts(3, 0), boosts(2, 1), hurdles(3, 0), hurdles(2, 1)}},
    { 15, {boosts(3, 0), boosts(1, 1), boosts(1, 2), hurdles(3, 0), hurdles(2, 1)}},
    { 20, {boosts(3, 0), boosts(1, 1), boosts(1, 2), hurdles(3, 0), hurdles(1, 1), hurdles(1, 2)}},
    { 30, {boosts(2, 0), boosts(2, 1), boosts(1, 2), hurdles(3, 0), hurdles(1, 1), hurdles(1, 2)}},
    { 40, {boosts(1, 0), boosts(2, 1), boosts(2, 2), hurdles(2, 0), hurdles(2, 1), hurdles(1, 2)}},
    { 60, {boosts(3, 1), boosts(2, 2), hurdles(1, 0), hurdles(2, 1), hurdles(2, 2)}},
    { 80, {boosts(2, 1), boosts(3, 2), hurdles(3, 1), hurdles(2, 2)}},
    {100, {boosts(2, 1), boosts(3, 2), hurdles(2, 1), hurdles(3, 2)}},
};

// Javelin: always 7 speed-up marks and one build-up part.
const std::vector<PlanBand> kJavelin = {
    {  0, {boosts(7, 0), buildUp(0)}},
    {  5, {boosts(6, 0), boosts(1, 1), buildUp(0)}},
    { 10, {boosts(5, 0), boosts(2, 1), buildUp(0)}},
    { 15, {boosts(4, 0), boosts(3, 1), buildUp(1)}},
    { 20, {boosts(4, 0), boosts(2, 1), boosts(1, 2), buildUp(1)}},
    { 30, {boosts(3, 0), boosts(2, 1), boosts(2, 2), buildUp(1)}},
    { 40, {boosts(2, 0), boosts(3, 1), boosts(2, 2), buildUp(2)}},
    { 60, {boosts(1, 0), boosts(3, 1), boosts(3, 2), buildUp(2)}},
    { 80, {boosts(4, 1), boosts(3, 2), buildUp(2)}},
    {100, {boosts(3, 1), boosts(4, 2), buildUp(2)}},
};

// Long jump: the javelin plan, then one take-off part.
const std::vector<PlanBand> kLongJumpTakeOff = {
    { 0, {takeOff(0)}},
    {15, {takeOff(1)}},
    {60, {takeOff(2)}},
};

// Width and height factors of the marks by level 0, 1, 2.
constexpr std::array<engine::Size, 3> kMarkSizes    = {engine::Size{1, 1},    engine::Size{0.75f, 1}, engine::Size{0.5f, 1}};
// clang-format on

const std::vector<PlanCall>& bandOf(const std::vector<PlanBand>& bands, int score) {
    // Each band whose first score is reached replaces the one before, so the last match wins. A
    // running score of 25 passes 0, 5, 10, 15 and 20 but not 30, and ends on the 20 band. Scores
    // beyond the last row stay in that row.
    const PlanBand* band = &bands.front();
    for (const PlanBand& candidate : bands) {
        if (score >= candidate.fromScore) band = &candidate;
    }
    return band->calls;
}

bool factorsOf(const std::array<engine::Size, 3>& table, track_part_level level, engine::Size& factors) {
    // Keeps PART_LEVEL_NONE, which is -1, from becoming a huge index in the cast below. On false,
    // factors is left as the caller had it.
    if (level < PART_LEVEL_EASY || level > PART_LEVEL_HARD) return false;
    factors = table[static_cast<std::size_t>(level)];
    return true;
}

}  // namespace

std::vector<PlanCall> planCallsFor(TRACK_BY_SPORT_DISCIPLINE discipline, int score) {
    // Needed before the lookup, because bandOf starts from the first band and would give a
    // negative score that band's calls.
    if (score < 0) return {};
    switch (discipline) {
        case DISCIPLINE_RUNNING: return bandOf(kRunning, score);
        case DISCIPLINE_HURDLES: return bandOf(kHurdles, score);
        case DISCIPLINE_JAVELIN: return bandOf(kJavelin, score);
        case DISCIPLINE_LONG_JUMP: {
            // Works on a copy, since the table is constant and shared with the javelin. A score of
            // 20 gives the javelin's seven speed-up marks and level 1 build-up, then the level 1
            // take-off from the band starting at 15.
            std::vector<PlanCall> calls = bandOf(kJavelin, score);
            for (const PlanCall& call : bandOf(kLongJumpTakeOff, score)) calls.push_back(call);
            return calls;
        }
        default: return {};
    }
}

bool markSizeFactors(track_part_level level, engine::Size& factors) { return factorsOf(kMarkSizes, level, factors); }

bool buildUpSizeFactors(track_part_level level, engine::Size& factors) {
    // The build-up's length by level is tuned (1.75, 3 and 4 box widths).
    const game_tuning::Tuning& tuning = game_tuning::tuning();
    const std::array<engine::Size, 3> sizes = {engine::Size{tuning.buildUpLengthEasy, 1},
                                               engine::Size{tuning.buildUpLengthMedium, 1},
                                               engine::Size{tuning.buildUpLengthHard, 1}};
    return factorsOf(sizes, level, factors);
}
