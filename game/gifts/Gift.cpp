/*
 * Derives both the wait and the pay of a gift from one saved count, which is read here but not
 * changed; the timer kept under kGiftKey supplies the elapsed time.
 */
#include "game/gifts/Gift.h"

#include <array>
#include <span>

#include "engine/core/Random.h"
#include "game/core/GameKeys.h"
#include "game/toolkit/VXTimers.h"
#include "game/toolkit/VXUserDefault.h"

namespace {
constexpr std::array<int, 5> kFirstGiftCoins{150, 160, 165, 170, 175};
constexpr std::array<int, 10> kLaterGiftCoins{75, 85, 90, 95, 100, 105, 110, 115, 120, 125};
// From this many seconds left the countdown shows hours.
constexpr long kHourOfCountdown = 3600;
}  // namespace

int Gift::get_gifts_collected_count() {
    return VXUserDefault::getInstance()->getIntegerForKey(game_keys::kGiftsCount, 0);
}

long Gift::get_gift_interval(int collected) {
    switch (collected) {
        case 0: return 120;
        case 1: return 300;
        case 2: return 1800;
        // A negative count waits 120 s like a count of 0, and from three gifts on the wait stays
        // at 14400 s.
        default: return collected < 0 ? 120 : 14400;
    }
}

long Gift::get_time_left() {
    return VXTimers::getTimeLeft(game_keys::kGiftKey, get_gift_interval(get_gifts_collected_count()));
}

std::string Gift::get_time_left_str() {
    const long left = get_time_left();
    return VXTimers::getTimeString(left, left >= kHourOfCountdown ? 0 : 1);
}

int Gift::get_gift_reward() {
    const std::span<const int> coins = get_gifts_collected_count() <= 0 ? std::span<const int>(kFirstGiftCoins)
                                                                        : std::span<const int>(kLaterGiftCoins);
    // The draw runs from 0 to the last index, so 4 for the first gift (150 to 175 coins) and 9 for
    // later ones (75 to 125).
    return coins[static_cast<std::size_t>(engine::Random::randomInt(0, static_cast<int>(coins.size()) - 1))];
}
