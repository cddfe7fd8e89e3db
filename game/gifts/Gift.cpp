/*
 * Keeps no state of its own: the count and the remaining time are read afresh from the progress
 * whenever a screen asks.
 */
#include "game/gifts/Gift.h"

#include "game/core/Economy.h"
#include "game/core/Progress.h"
#include "game/toolkit/VXTimers.h"

namespace {
// From this many seconds left the countdown shows hours.
constexpr int64_t kHourOfCountdown = 3600;
}  // namespace

int Gift::get_gifts_collected_count() { return Progress::getInstance().count(Progress::Count::GIFTS_OPENED); }

int64_t Gift::get_gift_interval(int collected) { return economy::giftInterval(collected); }

int64_t Gift::get_time_left() { return Progress::getInstance().giftSecondsLeft(); }

std::string Gift::get_time_left_str() {
    // Read once so the format choice and the text agree: 3600 seconds left passes 0, 3599 passes
    // 1.
    const int64_t left = get_time_left();
    return VXTimers::getTimeString(left, left >= kHourOfCountdown ? 0 : 1);
}

int Gift::get_gift_reward() { return economy::drawGiftReward(get_gifts_collected_count()); }
