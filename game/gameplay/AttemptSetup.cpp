/*
 * Picks the scenery and the discipline order for an attempt from the values passed in, and
 * supplies the seed and the random numbers behind the shuffle. planDisciplines builds a
 * MinStdRandom from its seed and hands it to shuffle, which draws swap positions through below(),
 * so equal arguments give an equal plan. The only shared state is the replaceable seed source that
 * clockSeed() asks on each call.
 */
#include "game/gameplay/AttemptSetup.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"

namespace attempt_setup {

namespace {
constexpr std::uint32_t kModulus = 2147483647u;

std::function<std::uint32_t()>& seedSource() {
    static std::function<std::uint32_t()> source;
    return source;
}

std::uint32_t realClockSeed() {
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(nanoseconds.count()));
    return low % kModulus;
}
}  // namespace

int nextTheme(int lastTheme, bool hasLongJumpBest, int draw1to100) {
    int theme = lastTheme;
    // With a best stored, lastTheme 5 and a draw of 20 give 6, which wraps to 1; a draw of 21
    // keeps 5.
    if (hasLongJumpBest && draw1to100 <= 20) theme += 1;
    if (theme == 0 || theme == 6) theme = 1;
    return theme;
}

DisciplinePlan planDisciplines(int lastPlayedDiscipline, const StoredBests& bests, std::uint32_t shuffleSeed) {
    DisciplinePlan plan;
    int last = lastPlayedDiscipline == 0 ? DISCIPLINE_RUNNING : lastPlayedDiscipline;
    // A best of 0 counts as missing, and the earliest missing one decides. In each branch `first`
    // is also the last entry of `order`, so `order` lists what follows the opening discipline.
    if (bests.runTime == 0) {
        plan.order = {DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP, DISCIPLINE_RUNNING};
        plan.first = DISCIPLINE_RUNNING;
    } else if (bests.hurdlesTime == 0) {
        plan.order = {DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP, DISCIPLINE_RUNNING, DISCIPLINE_HURDLES};
        plan.first = DISCIPLINE_HURDLES;
    } else if (bests.javelinDistance == 0) {
        plan.order = {DISCIPLINE_LONG_JUMP, DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN};
        plan.first = DISCIPLINE_JAVELIN;
    } else if (bests.longJumpDistance == 0) {
        plan.order = {DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP};
        plan.first = DISCIPLINE_LONG_JUMP;
    } else {
        // A stored value outside the four disciplines (an old or damaged store) would
        // lay a track of nothing; such a player starts with running.
        if (last < DISCIPLINE_RUNNING || last > DISCIPLINE_LONG_JUMP) {
            engine::log("lastPlayedDiscipline %d is no discipline; starting with running", last);
            last = DISCIPLINE_RUNNING;
        }
        const auto lastPlayed = static_cast<TRACK_BY_SPORT_DISCIPLINE>(last);
        for (auto d : {DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP}) {
            if (d != lastPlayed) plan.order.push_back(d);
        }
        MinStdRandom random(shuffleSeed);
        shuffle(plan.order, random);
        plan.order.push_back(lastPlayed);
        plan.first = lastPlayed;
    }
    return plan;
}

MinStdRandom::MinStdRandom(std::uint32_t seed) : state_(seed % kModulus) {
    // A state of 0 would stay 0 for ever, as next() only multiplies it.
    if (state_ == 0) state_ = 1;
}

std::uint32_t MinStdRandom::next() {
    // The product needs 64 bits before the modulo. Seed 1 gives 16807, then 282475249.
    state_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * 16807u) % kModulus);
    return state_;
}

std::uint32_t MinStdRandom::below(std::uint32_t bound) {
    // next() gives 1 .. 2^31 - 2: a range of kModulus - 1 values.
    constexpr std::uint32_t kRange = kModulus - 1;
    // The largest multiple of bound that fits the range; draws at or above it are repeated. For
    // bound 4 the limit is 2147483644, so the top two values are rejected.
    const std::uint32_t limit = kRange - kRange % bound;
    std::uint32_t value;
    do {
        value = next() - 1;
    } while (value >= limit);
    return value % bound;
}

void shuffle(std::vector<TRACK_BY_SPORT_DISCIPLINE>& items, MinStdRandom& random) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        std::swap(items[i], items[random.below(static_cast<std::uint32_t>(i + 1))]);
    }
}

std::uint32_t clockSeed() {
    std::uint32_t seed = seedSource() ? seedSource()() : realClockSeed();
    // An installed source is reduced too, so 0 and 2147483647 both end as 1. Setting an empty
    // function brings the clock back.
    seed %= kModulus;
    return seed == 0 ? 1 : seed;
}

void setSeedSource(std::function<std::uint32_t()> source) { seedSource() = std::move(source); }

}  // namespace attempt_setup
