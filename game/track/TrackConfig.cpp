#include "game/track/TrackConfig.h"

#include <array>

#include "engine/core/Random.h"

namespace {

// Coins by score band, for a draw p of 0-99: `coins`, plus one for each step p reaches.
// The steps are held by value: a list bound to a temporary would not outlive it.
constexpr int kNever = 100;  // a step no draw reaches
struct CoinBand {
    int fromScore;
    int coins;
    std::array<int, 2> oneMoreFrom;
};

// clang-format off
const std::array kCoinBands = {
    //       score from | coins | one more coin from p =
    CoinBand{  0,         1,      {80, kNever}},  //   0-13: 2 if p > 79, else 1
    CoinBand{ 14,         1,      {60, kNever}},  //  14-30: 2 if p > 59, else 1
    CoinBand{ 31,         1,      {40, 80}},      //  31-50: 1 if p <= 39, 2 if 40-79, 3 if p >= 80
    CoinBand{ 51,         2,      {60, kNever}},  // 51-100: 3 if p > 59, else 2
    CoinBand{101,         2,      {40, kNever}},  // 101-200: 3 if p > 39, else 2
    CoinBand{201,         3,      {kNever, kNever}},  // above 200: 3
};
// clang-format on

}  // namespace

int TrackConfig::get_score_by_element(trackpart_element kind, track_part_level level) {
    if (level < PART_LEVEL_EASY || level > PART_LEVEL_HARD) return 0;
    switch (kind) {
        case ELEMENT_BOOST:
        case ELEMENT_HURDLE:
        case ELEMENT_TAKEOFF_BOOST: return 1;
        case ELEMENT_BOOST_PERFECT:
        case ELEMENT_HURDLE_PERFECT:
        case ELEMENT_TAKEOFF_BOOST_PERFECT: return 2;
        default: return 0;
    }
}

int TrackConfig::can_add_coin(int score) {
    const int p = engine::Random::randomInt(0, 99);  // drawn even when the score lays nothing
    if (score < 0) return 0;
    const CoinBand* band = &kCoinBands.front();
    for (const CoinBand& candidate : kCoinBands) {
        if (score >= candidate.fromScore) band = &candidate;
    }
    int coins = band->coins;
    for (int step : band->oneMoreFrom) coins += p >= step ? 1 : 0;
    return coins;
}
