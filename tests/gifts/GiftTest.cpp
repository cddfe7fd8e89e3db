// The gift's rules: the wait after each gift, the countdown text and the rewards.
#include "game/gifts/Gift.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "tests/gifts/GiftFixture.h"

namespace {

using GiftTest = giftstest::GiftFixture;

// The rows for 3 and 40 gifts share 14400 seconds: from the third gift on the wait stays the same.
TEST_F(GiftTest, TheWaitGrowsWithEveryGiftCollected) {
    const struct {
        int collected;
        long interval;
    } cases[] = {{0, 120}, {1, 300}, {2, 1800}, {3, 14400}, {40, 14400}};
    for (const auto& c : cases) {
        EXPECT_EQ(Gift::get_gift_interval(c.collected), c.interval) << c.collected;
        giftTimerStarted(0, c.collected);
        EXPECT_EQ(Gift::get_gifts_collected_count(), c.collected);
        EXPECT_EQ(Gift::get_time_left(), c.interval) << c.collected;
    }
}

// The rows sit on the edges: 10800 of 14400 seconds leave exactly 3600 and still show hours, while
// one second more leaves 3599, "59:59".
TEST_F(GiftTest, TheCountdownShowsHoursOnlyWhileAnHourOrMoreIsLeft) {
    const struct {
        long ago;
        int collected;
        const char* text;
    } cases[] = {
        {0, 0, "02:00"},        {0, 1, "05:00"},     {1799, 2, "00:01"},  {0, 3, "04:00:00"},
        {10800, 3, "01:00:00"}, {10801, 3, "59:59"}, {14460, 3, "00:00"},  // a minute past due: ready, never a negative
                                                                           // time
    };
    for (const auto& c : cases) {
        giftTimerStarted(c.ago, c.collected);
        EXPECT_EQ(Gift::get_time_left_str(), c.text) << c.ago << " s after gift " << c.collected;
    }
}

TEST_F(GiftTest, AClockMovedBackWaitsNoLongerThanTheIntervalAndOneMovedForwardShortensIt) {
    giftTimerStarted(60, 0);
    EXPECT_EQ(Gift::get_time_left(), 60);
    // The elapsed time is now -3540, which by plain subtraction would leave 3660 seconds; the cap
    // holds it at 120.
    now -= 3600;  // the player sets the clock back an hour: the wait is the whole interval
    EXPECT_EQ(Gift::get_time_left(), 120);
    EXPECT_EQ(Gift::get_time_left_str(), "02:00");
    // 3660 seconds have now passed, so the number drops to -3540 while the text stops at zero.
    now += 2 * 3600;  // and then an hour ahead of the true time
    EXPECT_LT(Gift::get_time_left(), 0);
    EXPECT_EQ(Gift::get_time_left_str(), "00:00");
}

// No start is stored here, and the result must be exactly 0, not the huge negative number that
// counting from zero would give.
TEST_F(GiftTest, ATimerNeverStartedReadsReady) { EXPECT_EQ(Gift::get_time_left(), 0); }

TEST_F(GiftTest, TheFirstGiftPaysMoreThanTheLaterOnes) {
    const struct {
        int collected;
        std::set<int> coins;
    } cases[] = {
        {0, {150, 160, 165, 170, 175}},
        {1, {75, 85, 90, 95, 100, 105, 110, 115, 120, 125}},
        {7, {75, 85, 90, 95, 100, 105, 110, 115, 120, 125}},
    };
    // A fixed seed makes the draws the same on each run.
    engine::Random::seed(7);
    for (const auto& c : cases) {
        giftTimerStarted(0, c.collected);
        std::set<int> drawn;
        // 400 draws for at most ten values leave ample room for each to turn up, so the sets can
        // be compared for equality.
        for (int i = 0; i < 400; ++i) drawn.insert(Gift::get_gift_reward());
        EXPECT_EQ(drawn, c.coins) << "every reward of the list, and only those, after gift " << c.collected;
    }
}

}  // namespace
