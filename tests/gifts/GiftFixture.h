#pragma once
// The game fixture with a clock the test sets: the gift timer reads `now`.
#include "game/core/Progress.h"
#include "game/toolkit/VXTimers.h"
#include "tests/fixtures/GameFixture.h"

namespace giftstest {

class GiftFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        VXTimers::setClockForTests([this] { return now; });
    }
    void TearDown() override {
        VXTimers::setClockForTests(nullptr);
        GameFixture::TearDown();
    }

    // The gift timer started `ago` seconds before now, with `collected` gifts already in.
    void giftTimerStarted(long ago, int collected) {
        Progress::getInstance().setCount(Progress::Count::GIFTS_OPENED, collected);
        Progress::getInstance().setGiftTimerStart(static_cast<int>(now - ago));
    }

    long now = 1'700'000'000;
};

}  // namespace giftstest
