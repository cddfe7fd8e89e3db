/*
 * Checks timers kept by key against a clock the test moves by hand, and the text form of a count
 * of seconds. The clock lambda reads the local now by reference, so it is taken off with nullptr
 * before that variable goes away.
 */
#include "game/toolkit/VXTimers.h"

#include <gtest/gtest.h>

#include "tests/fixtures/DataDirScope.h"

namespace {

TEST(VXTimers, StartStopAndTimeLeft) {
    testing_support::DataDirScope data;
    long now = 1'700'000'000;
    VXTimers::setClockForTests([&] { return now; });
    EXPECT_FALSE(VXTimers::timerExist("gift_key"));
    // A timer that was never started also reads 0, so timerExist is what tells it from one that
    // has just run out.
    EXPECT_EQ(VXTimers::getTimeLeft("gift_key", 120), 0);
    VXTimers::start("gift_key");
    now += 20;
    EXPECT_TRUE(VXTimers::timerExist("gift_key"));
    EXPECT_EQ(VXTimers::getTimeLeft("gift_key", 120), 100);
    now += 200;
    EXPECT_EQ(VXTimers::getTimeLeft("gift_key", 120), -100);
    VXTimers::stop("gift_key");
    EXPECT_FALSE(VXTimers::timerExist("gift_key"));
    VXTimers::setClockForTests(nullptr);
}

TEST(VXTimers, TimeStrings) {
    EXPECT_EQ(VXTimers::getTimeString(14400, 0), "04:00:00");
    EXPECT_EQ(VXTimers::getTimeString(90061, 0), "25:01:01");
    // 3725 seconds is 1:02:05; the hour is dropped, not folded into 62 minutes.
    EXPECT_EQ(VXTimers::getTimeString(3725, 1), "02:05");
    EXPECT_EQ(VXTimers::getTimeString(125, 3), "05");
    EXPECT_EQ(VXTimers::getTimeString(3725, 0), "01:02:05");
    // A countdown past zero (the clock moved forward) shows zero, not a negative time.
    EXPECT_EQ(VXTimers::getTimeString(-65, 0), "00:00:00");
    EXPECT_EQ(VXTimers::getTimeString(-65, 1), "00:00");
}

}  // namespace
