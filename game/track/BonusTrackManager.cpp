/*
 * Turns a fixed table of hurdles into a queue of records. Configuring appends one record per table
 * row, with its coin count scaled by the tuning in force at that moment; the getter then hands the
 * records out from the front. Configuring adds to whatever is already queued, so it belongs once
 * at the start of a manager's life.
 */
#include "game/track/BonusTrackManager.h"

#include <array>
#include <cmath>

#include "game/tuning/Tuning.h"

namespace {

struct CoinRow {
    int level;
    int coins;
    float distanceFactor;
};

// clang-format off
// The gold rush plan, hurdle 1 to 13, all of element 24 (coins).
constexpr std::array<CoinRow, 13> kGoldRushPlan = {{
    // level | coins | distance factor
    {0,  1, 3},  //  1
    {0,  2, 3},  //  2
    {0,  2, 3},  //  3
    {0,  3, 3},  //  4
    {0,  3, 3},  //  5
    {1,  3, 3},  //  6
    {1,  4, 3},  //  7
    {1,  4, 3},  //  8
    {1,  4, 3},  //  9
    {2,  4, 3},  // 10
    {2,  5, 3},  // 11
    {2,  5, 3},  // 12
    {2, 10, 8},  // 13
}};
// clang-format on

}  // namespace

void BonusTrackManager::add_bonus_track_part_level(trackpart_element element, track_part_level level, int coins,
                                                   float distance) {
    // Filled by position, so the order must follow the fields of bonus_part_struct.
    bonusItems_.push_back({element, level, engine::Size::ZERO, takeNextIndex(), coins, distance});
}

void BonusTrackManager::configureWithScore(int /*score*/) {
    const float coinsFactor = game_tuning::tuning().goldRushCoinsFactor;
    for (const CoinRow& row : kGoldRushPlan) {
        // Rounds to the nearest whole coin: 3 coins at a factor of 1.5 give 4.5, so 5.
        const int coins = static_cast<int>(std::lround(static_cast<float>(row.coins) * coinsFactor));
        add_bonus_track_part_level(ELEMENT_COIN, static_cast<track_part_level>(row.level), coins, row.distanceFactor);
    }
}

bonus_part_struct BonusTrackManager::get_bonus_coins_object() {
    if (bonusItems_.empty()) return {};
    bonus_part_struct record = bonusItems_.front();
    bonusItems_.erase(bonusItems_.begin());
    return record;
}
