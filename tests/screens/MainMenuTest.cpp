// The main menu: its frame, the tap that starts, the blinking label, the way in and
// out, and the shared buttons of the menu screens.
#include "game/screens/MainMenu.h"

#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Tests the main menu through its public getters, with real taps and stepped time instead of
// waiting. A test makes its menu with menu(), which also puts it in the scene so that touches and
// animations run on it; stepSeconds() then moves the clock, and positions, opacity, scale or
// callback counts are read. Several parts come into being through their getters, so the point at
// which a test first asks for one matters. The parameterised class at the end repeats the frame
// check on differently shaped screens.
class MainMenuTest : public screenstest::ScreensFixture {
protected:
    MainMenu* menu() {
        MainMenu* made = MainMenu::create();
        scene->addChild(made);
        return made;
    }
};

TEST_F(MainMenuTest, ATapOnTheMenuStartsOnceAndNeverReachesTheGameplayBelow) {
    int heardBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, so a touch that slipped through the menu
    // would show as a count above zero.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heardBelow > 0; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);

    MainMenu* made = menu();
    tap(270, 600);  // no start callback yet: nothing happens, the touch is still the menu's
    int starts = 0;
    made->setStartCallback([&] { ++starts; });
    tap(270, 600);
    tap(100, 700);  // a second tap while the menu leaves
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(heardBelow, 0);
}

// Both callbacks are counted because the share button lies on the menu, where a tap elsewhere
// starts the game: the touch must reach the button and go no further.
TEST_F(MainMenuTest, AButtonOfTheBarTakesItsTouchInsteadOfStarting) {
    MainMenu* made = menu();
    int starts = 0, shares = 0;
    made->setStartCallback([&] { ++starts; });
    made->getBottomButtons()->getShareButton()->setVoidTouchDownCallback([&] { ++shares; });
    tapOn(made->getBottomButtons()->getShareButton());
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(starts, 0);
}

TEST_F(MainMenuTest, TheStartLabelBlinksUntilTheMenuLeaves) {
    MainMenu* made = menu();
    engine::Label* label = made->getStartLabel();
    EXPECT_EQ(label->getString(), "TAP TO START!");
    EXPECT_EQ(label->getOpacity(), 0);
    // One blink is 0.5 s in, 0.35 s out and 0.2 s dark: sample it over two blinks.
    const struct {
        // Times are seconds from the start, and one blink lasts 1.05 s, so 1.3, 1.55 and 1.91 are
        // 0.25, 0.5 and 0.86 s into the second. The floor of 150 halfway through the fade-in is
        // above the 127 that an even fade would give, so the fade has to be quicker at its start.
        float at;
        int low, high;
    } samples[] = {{0.25f, 150, 254}, {0.5f, 250, 255},  {0.86f, 0, 5}, {1.0f, 0, 0},
                   {1.3f, 150, 254},  {1.55f, 250, 255}, {1.91f, 0, 5}};
    float clock = 0;
    for (const auto& s : samples) {
        // The sample times are absolute while stepSeconds() takes a duration, hence the difference
        // from the last sample.
        stepSeconds(s.at - clock);
        clock = s.at;
        EXPECT_GE(label->getOpacity(), s.low) << "at " << s.at << " s";
        EXPECT_LE(label->getOpacity(), s.high) << "at " << s.at << " s";
    }
    // This lands about 0.21 s into the third blink, which began at 2.1 s, so the label is partly
    // lit when the exit starts and the zero below has to come from the exit.
    stepSeconds(0.4f);
    made->animateOnExit({});
    stepSeconds(0.25f);
    EXPECT_EQ(label->getOpacity(), 0);
    // Blinking that went on would be about 0.42 s into the fourth fade-in here, close to full
    // brightness, so a zero at this moment tells a stopped label from a dark pause.
    stepSeconds(1);
    EXPECT_EQ(label->getOpacity(), 0) << "no blinking after the exit";
}

TEST_F(MainMenuTest, TheLogoAndTheBarDropInAndLeaveAndTheExitCallsBackOnce) {
    MainMenu* made = menu();
    const engine::Size frame = made->getFrame()->getContentSize();
    made->animateOnEnter();
    // Checked before a single frame has run: animateOnEnter() itself must place the logo wholly
    // above the frame and the bar wholly below it, or they would flash in their final places.
    EXPECT_GT(made->getLogo()->getBoundingBox().getMinY(), frame.height);
    EXPECT_LT(made->getBottomButtons()->getBoundingBox().getMaxY(), 0);
    stepSeconds(0.85f);
    EXPECT_NEAR(made->getLogo()->getPositionY(), 0.83f * frame.height, 0.5f);
    EXPECT_NEAR(made->getBottomButtons()->getPositionY(), 0.16f * frame.height, 0.5f);

    int done = 0;
    made->animateOnExit([&] { ++done; });
    // The two steps bracket the end of the exit: the callback has not come after 0.25 s and has
    // come by 0.35 s.
    stepSeconds(0.25f);
    EXPECT_EQ(done, 0);
    stepSeconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_GT(made->getLogo()->getBoundingBox().getMinY(), frame.height);
    EXPECT_LT(made->getBottomButtons()->getBoundingBox().getMaxY(), 0);
    // A further second would expose a callback that repeats.
    stepSeconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(MainMenuTest, TheGoldRushTitleDropsInOnlyWhenItExists) {
    MainMenu* made = menu();
    const engine::Size frame = made->getFrame()->getContentSize();
    // The title has not been asked for yet, so this entrance has nothing to drop in. The getter
    // below then makes it at its hidden position, and it takes the second entrance to bring it
    // down to 0.9 of the frame's height.
    made->animateOnEnter();
    stepSeconds(1);
    engine::Label* title = made->getGoldRushTitlelabel();
    EXPECT_EQ(title->getString(), "GOLD RUSH!");
    EXPECT_EQ(title->getPosition(), made->getGoldRushTitlelabelPosHide());
    // The height follows the whole layer, while the resting position follows the frame.
    EXPECT_NEAR(title->getBoundingBox().size.height, 0.05f * made->getContentSize().height, 0.01f);
    made->animateOnEnter();
    stepSeconds(1);
    EXPECT_NEAR(title->getPositionY(), 0.9f * frame.height, 0.5f);
}

// The gift button's news drives the video button's glow: on while the gift counts
// down, off when it is ready, and any other look leaves it as it was.
TEST_F(MainMenuTest, TheVideoButtonGlowsWhileTheGiftCountsDown) {
    MainMenu* made = menu();
    made->gift_button_did_change_to(GIFT_BUTTON_STATE_COUNTDOWN);  // no video button yet: nothing to do
    VXButton* video = made->getVideoButton();
    // The glow is recognised by its tagged action on the button's content sprite, because a colour
    // read in the middle of a pulse would depend on the moment.
    auto glowing = [&] { return video->getContentSprite()->getActionByTag(MenuLayer::kVideoGlowActionTag) != nullptr; };
    // The order matters, since the steps run on one menu. BOTH_LABELS comes once after COUNTDOWN
    // and once after READY, and is expected to keep the glow on the first time and off the second.
    const struct {
        GIFT_BUTTON_STATE state;
        bool glowing;
    } steps[] = {{GIFT_BUTTON_STATE_COUNTDOWN, true},
                 {GIFT_BUTTON_STATE_BOTH_LABELS, true},
                 {GIFT_BUTTON_STATE_READY, false},
                 {GIFT_BUTTON_STATE_BOTH_LABELS, false},
                 {GIFT_BUTTON_STATE_ONE_MORE, false}};
    for (const auto& step : steps) {
        made->gift_button_did_change_to(step.state);
        EXPECT_EQ(glowing(), step.glowing) << step.state;
    }
    // The glow is off after the last step, so colour and scale must be exactly at their resting
    // values and not stuck partway through a pulse.
    EXPECT_EQ(video->getContentSprite()->getColor(), engine::Color3B(255, 252, 56));
    EXPECT_EQ(made->getVideoButtonIconNode()->getScale(), 1);
    // The menu is the gift button's delegate, which is how the button's changes reach
    // gift_button_did_change_to().
    EXPECT_EQ(made->getGiftButton()->getDelegate(), made);
}

TEST_F(MainMenuTest, SharedButtonsWaitBelowTheFrameAtTheGiftButtonsHeight) {
    MainMenu* made = menu();
    const engine::Size frame = made->getFrame()->getContentSize();
    const float giftHeight = made->getGiftButtonSize().height;
    EXPECT_FLOAT_EQ(made->getGiftButtonSize().width, 0.55f * frame.width);
    const struct {
        engine::Node* node;
        engine::Vec2 at;
    } cases[] = {
        {made->getGiftButton(), {0.39f * frame.width, -0.275f * frame.height}},
        {made->getNewItemsButton(), {0.39f * frame.width, -0.275f * frame.height}},
        {made->getVideoButton(), {0.79f * frame.width, -0.275f * frame.height}},
    };
    // The gift and new-items buttons share one place, and the negative height of -0.275 puts the
    // three of them below the frame's bottom edge until something raises them.
    for (const auto& c : cases) {
        EXPECT_EQ(c.node->getParent(), made->getFrame());
        EXPECT_EQ(c.node->getLocalZOrder(), 1);
        EXPECT_EQ(c.node->getPosition(), c.at);
        EXPECT_NEAR(c.node->getBoundingBox().size.height, giftHeight, 0.01f);
    }
    EXPECT_EQ(made->getGoldRushButton()->getPosition(), made->getGoldRushHidePos());
    // The gold rush button is sized by its width and waits at a place of its own, so it stays out
    // of the table above.
    EXPECT_NEAR(made->getGoldRushButton()->getBoundingBox().size.width, 0.215f * frame.width, 0.01f);
    EXPECT_NEAR(made->getGoldRushLabel()->getBoundingBox().size.width, 0.5f * frame.width, 0.01f);
    EXPECT_EQ(made->getGoldRushLabel()->getColor(), engine::Color3B::BLACK);
}

TEST_F(MainMenuTest, TheInfoButtonBeatsForAttentionAndStopsAtItsOwnSize) {
    MainMenu* made = menu();
    VXButton* info = made->getInfoButton();
    const float scale = info->getScale();
    // The height is a share of the layer's width, not of its height.
    EXPECT_NEAR(info->getBoundingBox().size.height, 0.05f * made->getContentSize().width, 0.01f);
    made->info_button_animate(true);
    // The sum of 0.925 s is a moment when the beat stands near its peak of 1.25 times the resting
    // scale.
    stepSeconds(0.75f + 0.175f);
    EXPECT_NEAR(info->getScale(), 1.25f * scale, 0.02f * scale);
    made->info_button_animate(false);
    // Compared exactly and with no frame in between: stopping must put the scale back at once, and
    // the second after it shows that no leftover beat moves it again.
    EXPECT_EQ(info->getScale(), scale);
    stepSeconds(1);
    EXPECT_EQ(info->getScale(), scale);
}

// On a 3:4 screen the design frame is bound by the height, narrower than the layer
// and centred on it; on tall screens it spans the width.
class MainMenuFrameTest : public MainMenuTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The size is set in the constructor because the fixture's SetUp() runs after it; GetParam()
    // is already valid here.
    MainMenuFrameTest() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

TEST_P(MainMenuFrameTest, TheFrameIsTheCentredPortraitBox) {
    MainMenu* made = menu();
    const engine::Size layer = made->getContentSize();
    const engine::Rect frame = made->getFrame()->getBoundingBox();
    // A layer of 480 by 640 gives 849.6 > 640, so the height binds and the frame is 360 by 640. At
    // 540 by 960 it is 955.8 < 960, so the width binds and the frame is 540 by 955.8.
    const bool heightBound = 1.77f * layer.width > layer.height;
    EXPECT_FLOAT_EQ(frame.size.width, heightBound ? 0.5625f * layer.height : layer.width);
    EXPECT_FLOAT_EQ(frame.size.height, heightBound ? layer.height : 1.77f * layer.width);
    EXPECT_FLOAT_EQ(frame.getMidX(), 0.5f * layer.width);
    EXPECT_FLOAT_EQ(frame.getMidY(), 0.5f * layer.height);
}

// One 3:4 shape, one 9:16 that falls just on the width-bound side, and one tall 9:20.
INSTANTIATE_TEST_SUITE_P(Shapes, MainMenuFrameTest,
                         ::testing::Values(std::pair{480, 640}, std::pair{540, 960}, std::pair{1080, 2400}));

}  // namespace
