#pragma once
// The two choices made when an attempt's layer is built: which scenery stands behind
// the track, and in which order the disciplines are laid. Both are pure so that
// they can be checked without a scene; the layer feeds them the stored values.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/core/GameTypes.h"

namespace attempt_setup {

// The scenery after `lastTheme`: once a long jump result exists, a draw of 20 or
// less (of 1-100) moves on to the next scenery; 0 and 6 wrap to 1.
int nextTheme(int lastTheme, bool hasLongJumpBest, int draw1to100);

struct StoredBests {
    int runTime = 0;
    int hurdlesTime = 0;
    float javelinDistance = 0;
    float longJumpDistance = 0;
};

struct DisciplinePlan {
    TRACK_BY_SPORT_DISCIPLINE first = DISCIPLINE_RUNNING;
    std::vector<TRACK_BY_SPORT_DISCIPLINE> order;
};

// A player still missing a best starts with the first such discipline and then goes
// round in the fixed order; a player with every best starts again where the last
// attempt ended, followed by the other three shuffled with `shuffleSeed`.
DisciplinePlan planDisciplines(int lastPlayedDiscipline, const StoredBests& bests, std::uint32_t shuffleSeed);

// The minimal standard generator (16807, modulus 2^31 - 1).
class MinStdRandom {
public:
    explicit MinStdRandom(std::uint32_t seed);
    std::uint32_t next();
    // Uniform in 0..bound-1 (bound >= 1), by rejection so no value is favoured.
    std::uint32_t below(std::uint32_t bound);

private:
    std::uint32_t state_;
};

// Standard Fisher-Yates: for i = 1 .. n-1 swap element i with a uniform one of 0..i.
void shuffle(std::vector<TRACK_BY_SPORT_DISCIPLINE>& items, MinStdRandom& random);

// The shuffle's seed: the low 32 bits of the real-time clock in nanoseconds modulo
// 2^31 - 1, 0 counting as 1. Tests and replays may put a fixed source in its place.
std::uint32_t clockSeed();
void setSeedSource(std::function<std::uint32_t()> source);

}  // namespace attempt_setup
