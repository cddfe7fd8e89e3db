// The gift button: its countdown, its turn to "COLLECT!", the second-gift look and
// what it tells its delegate.
#include "game/gifts/GiftMenuButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "tests/gifts/GiftFixture.h"

namespace {

// Keeps the reported states in order, so a test can check that a report came and also that it came
// only once. They are held as ints, which lets a plain std::vector<int> list be compared with
// them.
struct RecordingDelegate : GiftMenuButtonDelegate {
    void gift_button_did_change_to(GIFT_BUTTON_STATE state) override { states.push_back(state); }
    std::vector<int> states;
};

class GiftMenuButtonTest : public giftstest::GiftFixture {
protected:
    // The gift timer has to be set before this call, because tests read the countdown text
    // straight afterwards without stepping a frame. The delegate is attached after creation, so a
    // state chosen inside create() leaves no entry in the list.
    GiftMenuButton* button() {
        GiftMenuButton* made = GiftMenuButton::create(kSize);
        made->setPosition(270, 480);
        made->setDelegate(&delegate);
        scene->addChild(made);
        return made;
    }
    // Seconds pass on the clock and in frames.
    void passSeconds(long seconds) {
        // The clock moves before the frames run, so the poll within them sees the new second.
        // Going one second at a time lets the button live through each value: passSeconds(119) is
        // 119 clock steps and 7259 frames.
        for (long i = 0; i < seconds; ++i) {
            now += 1;
            stepFrames(61);  // a little over a second, so the one-second poll runs
        }
    }

    // The height comes to 78.57, and the tests give positions as fractions of this size.
    static constexpr engine::Size kSize{300, 300 * 0.2619f};
    RecordingDelegate delegate;
};

TEST_F(GiftMenuButtonTest, TheFirstGiftCountsDownTwoMinutesThenTurnsReadyAndSaysSo) {
    // No gift collected means a wait of 120 seconds, and none of it has passed, hence "02:00".
    giftTimerStarted(0, 0);
    GiftMenuButton* gift = button();
    EXPECT_EQ(gift->getState(), GIFT_BUTTON_STATE_COUNTDOWN);
    EXPECT_EQ(gift->getTimeLabel()->getString(), "02:00");
    EXPECT_EQ(gift->getTimeLabel()->getOpacity(), 255);
    EXPECT_EQ(gift->getCollectLabel()->getOpacity(), 0);
    EXPECT_EQ(gift->getBg()->getColor(), engine::Color3B(253, 198, 67));
    EXPECT_EQ(gift->getGiftIcon()->getPositionX(), 0.365f * kSize.width);
    EXPECT_NEAR(gift->getGiftIcon()->getPositionY(), 0.2f * kSize.height, 0.001f);
    EXPECT_EQ(gift->getTimeLabel()->getPosition(), engine::Vec2(0.5f * kSize.width, 0.4f * kSize.height));
    // The button and its content sprite are at zero while the time label reads 255, so a label's
    // opacity has to be read from the label itself.
    EXPECT_EQ(gift->getOpacity(), 0);
    EXPECT_EQ(gift->getContentSprite()->getOpacity(), 0);

    // 119 of the 120 seconds leave one, the last value before the turn.
    passSeconds(119);
    EXPECT_EQ(gift->getState(), GIFT_BUTTON_STATE_COUNTDOWN);
    EXPECT_EQ(gift->getTimeLabel()->getString(), "00:01");
    EXPECT_TRUE(delegate.states.empty()) << "the countdown's own ticks are not news";

    // The time left is now exactly 0, which already counts as ready; it need not go below.
    passSeconds(1);
    EXPECT_EQ(gift->getState(), GIFT_BUTTON_STATE_READY);
    EXPECT_EQ(delegate.states, std::vector<int>{GIFT_BUTTON_STATE_READY});
    EXPECT_EQ(gift->getTimeLabel()->getOpacity(), 0);
    EXPECT_EQ(gift->getCollectLabel()->getOpacity(), 255);
    EXPECT_EQ(gift->getCollectLabel()->getString(), "COLLECT!");
    // The icon stands at 82.5 here, against 109.5 during the countdown.
    EXPECT_NEAR(gift->getGiftIcon()->getPositionX(), 0.275f * kSize.width, 0.01f);
    // The icon and the picture each run their own loop under the same tag, so both nodes are
    // asked.
    EXPECT_NE(gift->getGiftIcon()->getActionByTag(GiftMenuButton::kLoopActionTag), nullptr);
    EXPECT_NE(gift->getBg()->getActionByTag(GiftMenuButton::kLoopActionTag), nullptr);

    // Five more polls find the gift still due, and the list must stay at one entry.
    passSeconds(5);
    EXPECT_EQ(delegate.states.size(), 1u) << "told once, not every second";
}

TEST_F(GiftMenuButtonTest, FourHoursAfterTheThirdGiftTheCountdownShowsHoursFurtherLeft) {
    // After three gifts the wait is 14400 seconds. The longer text moves the label from 150 to 135
    // and the icon from 109.5 to 90.
    giftTimerStarted(0, 3);
    GiftMenuButton* gift = button();
    EXPECT_EQ(gift->getTimeLabel()->getString(), "04:00:00");
    EXPECT_EQ(gift->getTimeLabel()->getPosition(), engine::Vec2(0.45f * kSize.width, 0.4f * kSize.height));
    EXPECT_EQ(gift->getGiftIcon()->getPositionX(), 0.3f * kSize.width);
}

TEST_F(GiftMenuButtonTest, AClockSetBackKeepsTheButtonCountingAndNeverShowsANegativeTime) {
    giftTimerStarted(100, 0);
    GiftMenuButton* gift = button();
    EXPECT_EQ(gift->getTimeLabel()->getString(), "00:20");
    // The timer's start now lies in the future. After the next second the elapsed time is -7099,
    // so plain subtraction would leave 7219 seconds; the text must stop at the interval of 120.
    now -= 7200;
    passSeconds(1);
    EXPECT_EQ(gift->getState(), GIFT_BUTTON_STATE_COUNTDOWN);
    EXPECT_EQ(gift->getTimeLabel()->getString(), "02:00") << "no longer than the gift's interval";
    // The elapsed time becomes 7302 seconds, well past the 120 needed.
    now += 2 * 7200;
    passSeconds(1);
    EXPECT_EQ(gift->getState(), GIFT_BUTTON_STATE_READY);
}

TEST_F(GiftMenuButtonTest, OnlyAnAnimatedChangeOfStateTellsTheDelegateAndARepeatNeedsForce) {
    giftTimerStarted(0, 1);
    GiftMenuButton* gift = button();
    // The second argument asks for animation, the third forces a repeat. No frame is stepped in
    // this test, so the poll cannot change the state between calls.
    gift->setState(GIFT_BUTTON_STATE_READY, false, false);
    EXPECT_TRUE(delegate.states.empty());
    EXPECT_EQ(gift->getGiftIcon()->getActionByTag(GiftMenuButton::kLoopActionTag), nullptr)
        << "no pulse without animation";
    gift->setState(GIFT_BUTTON_STATE_READY, true, false);
    EXPECT_TRUE(delegate.states.empty()) << "the same state changes nothing";
    // Force runs the ready state again, and since it is animated the delegate hears of it.
    gift->setState(GIFT_BUTTON_STATE_READY, true, true);
    EXPECT_EQ(delegate.states, std::vector<int>{GIFT_BUTTON_STATE_READY});
    gift->setState(GIFT_BUTTON_STATE_COUNTDOWN, true, false);
    EXPECT_EQ(delegate.states, (std::vector<int>{GIFT_BUTTON_STATE_READY, GIFT_BUTTON_STATE_COUNTDOWN}));
    EXPECT_EQ(gift->getGiftIcon()->getActionByTag(GiftMenuButton::kLoopActionTag), nullptr)
        << "the pulse stops with the ready look";

    gift->setState(GIFT_BUTTON_STATE_BOTH_LABELS, false, false);
    EXPECT_EQ(gift->getTimeLabel()->getOpacity(), 255);
    EXPECT_EQ(gift->getCollectLabel()->getOpacity(), 255);
}

TEST_F(GiftMenuButtonTest, TheSecondGiftLookStaysWithoutTheTimer) {
    giftTimerStarted(0, 3);
    GiftMenuButton* gift = button();
    // With the poll stopped, the timer has no say over the look set next.
    gift->stopRefresh();
    gift->setState(GIFT_BUTTON_STATE_ONE_MORE, false, true);
    EXPECT_EQ(gift->getCollectLabel()->getString(), "GET ONE MORE!");
    EXPECT_EQ(gift->getCollectLabel()->getPosition(), engine::Vec2(0.275f * kSize.width, 0.4f * kSize.height));
    EXPECT_EQ(gift->getCollectLabel()->getOpacity(), 255);
    EXPECT_EQ(gift->getTimeLabel()->getOpacity(), 0);
    EXPECT_EQ(gift->getBg()->getColor(), engine::Color3B(255, 252, 56));
    EXPECT_EQ(gift->getGiftIcon()->getPositionX(), 0.15f * kSize.width);
    // The bounding box includes the icon's scale, so this checks the drawn height, about 47.1.
    EXPECT_NEAR(gift->getGiftIcon()->getBoundingBox().size.height, 0.6f * kSize.height, 0.01f);
    EXPECT_EQ(gift->getGiftIcon()->getActionByTag(GiftMenuButton::kLoopActionTag), nullptr);

    // Five hours outlast the four-hour wait, so the timer is due and a running poll would have
    // cause to turn the button ready.
    now += 5 * 3600;
    passSeconds(2);
    EXPECT_EQ(gift->getState(), GIFT_BUTTON_STATE_ONE_MORE);
}

TEST_F(GiftMenuButtonTest, APressOnTheButtonReachesItsCallback) {
    GiftMenuButton* gift = button();
    int pressed = 0;
    gift->setVoidTouchDownCallback([&] { ++pressed; });
    // The tap hits the centre of the button, where button() placed it.
    tap(270, 480);
    EXPECT_EQ(pressed, 1);
}

}  // namespace
