/*
 * Puts a GameplayTimer through runs and throws and checks three things together: the labels, the
 * badge that announces a best, and the best result kept in Progress. A run goes from timer_start
 * through ticks to showBestTime, which compares and stores the time; a throw goes from
 * setDistanceMode through setDistance to distanceLanded, which does the same for a distance. The
 * discipline has to be set first, because it picks the record that is compared. Tests that expect
 * a first best rely on Progress starting empty.
 */
#include "game/core/Progress.h"
#include "game/hud/GameplayTimer.h"

#include <gtest/gtest.h>

#include "engine/core/IntervalActions.h"
#include "engine/render/TextureCache.h"
#include "tests/hud/HudFixture.h"

namespace {

// Keeps the panel's size in w and h, so that positions can be checked as shares of the panel and
// do not depend on the frame or the picture size.
class HudTimerTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // GTEST_SKIP in the base SetUp only leaves that function, so without this check the timer
        // would still be built with its pictures missing.
        if (IsSkipped()) return;
        timer = GameplayTimer::create();
        timer->setPosition(270, 600);
        scene->addChild(timer);
        w = timer->getContentSize().width;
        h = timer->getContentSize().height;
    }

    // Starts the stopwatch and lets it count to `ticks` hundredths, then stops it.
    void runTo(int ticks) {
        // Starting sets the count back to 1, which is why runTo can reach 1200 right after a run
        // of 1300. The loop then ticks by hand, without frames: runTo(5999) makes 5998 calls and
        // leaves exactly 5999.
        timer->timer_start();
        while (timer->getTicks() < ticks) timer->update_timer(0.01f);
        timer->timer_pause();
    }
    bool badgeIs(const char* picture) const {
        // Compares texture pointers, which works because the cache hands back the same texture for
        // a path it has already loaded.
        return timer->getBadge()->getTexture() == engine::TextureCache::getInstance().addImage(picture);
    }
    // The drop is found by its tag, so this holds only while the action runs; a badge that has
    // finished dropping gives false, just like one that did not start.
    bool badgeDropping() const { return timer->getBadge()->getActionByTag(GameplayTimer::kBadgeDropActionTag); }
    // Zero is the panel's bottom edge, so the negative height puts the badge's position three
    // tenths of its own height below the panel.
    engine::Vec2 hanging() const { return {0.5f * w, -0.3f * timer->getBadge()->getContentSize().height}; }
    engine::Vec2 behindTimer() const { return {0.5f * w, 0.5f * h}; }

    GameplayTimer* timer = nullptr;
    float w = 0, h = 0;
};

TEST_F(HudTimerTest, BestTimesAreWrittenWithMinutesOnlyFromAMinuteOn) {
    // Ticks are hundredths of a second: 6500 is one minute of 6000 plus 500, hence 01.05.00. The
    // pair 5999 and 6000 sits on either side of the change of format, and 7 checks the padding
    // with zeros.
    const struct {
        long ticks;
        const char* text;
    } cases[] = {{6500, "01.05.00"}, {1234, "12.34"}, {5999, "59.99"}, {6000, "01.00.00"}, {7, "00.07"}};
    for (const auto& c : cases) EXPECT_EQ(GameplayTimer::bestTimeText(c.ticks), c.text) << c.ticks;
}

TEST_F(HudTimerTest, TheStopwatchShowsMinutesFromTheSixThousandthTick) {
    // With a width of zero each expected x below would be zero as well, and the layout checks
    // would prove nothing.
    ASSERT_GT(w, 0);
    runTo(5999);
    EXPECT_EQ(timer->getSecondsLabel()->getString(), "59");
    EXPECT_EQ(timer->getHundredthsLabel()->getString(), "99");
    EXPECT_FALSE(timer->getMinutesLabel()->isVisible());
    EXPECT_FALSE(timer->getFirstDotLabel()->isVisible());
    EXPECT_FLOAT_EQ(timer->getSecondsLabel()->getPositionX(), 0.32f * w);
    EXPECT_FLOAT_EQ(timer->getUnitLabel()->getPositionX(), 0.8f * w);

    // One more tick carries through both fields, 59.99 to 01.00.00, and has to switch the layout
    // too: the minutes and the first dot appear and the labels take their places for three
    // numbers.
    timer->update_timer(0.01f);
    EXPECT_EQ(timer->getTicks(), 6000);
    EXPECT_EQ(timer->getMinutesLabel()->getString(), "01");
    EXPECT_EQ(timer->getSecondsLabel()->getString(), "00");
    EXPECT_EQ(timer->getHundredthsLabel()->getString(), "00");
    EXPECT_TRUE(timer->getMinutesLabel()->isVisible());
    EXPECT_TRUE(timer->getFirstDotLabel()->isVisible());
    EXPECT_FLOAT_EQ(timer->getMinutesLabel()->getPositionX(), 0.17f * w);
    EXPECT_FLOAT_EQ(timer->getHundredthsLabel()->getPositionX(), 0.73f * w);
    EXPECT_FLOAT_EQ(timer->getUnitLabel()->getPositionY(), 0.42f * h);
}

TEST_F(HudTimerTest, TheStopwatchTicksEveryHundredthWhileRunningOnly) {
    timer->timer_start();
    EXPECT_EQ(timer->getTicks(), 1);  // the display starts at one hundredth
    stepSeconds(1);
    // 60 frames must give 100 ticks on top of the first one, so a single frame has to be able to
    // count more than one tick.
    EXPECT_EQ(timer->getTicks(), 101);
    EXPECT_EQ(timer->getSecondsLabel()->getString(), "01");
    timer->timer_pause();
    stepSeconds(1);
    EXPECT_EQ(timer->getTicks(), 101);
    timer->timer_stop();
    // Stopping sets the count back to its starting 1, whereas the pause above kept 101.
    EXPECT_EQ(timer->getTicks(), 1);

    // A hidden timer keeps counting but leaves its labels alone.
    timer->timer_start();
    timer->setVisible(false);
    stepSeconds(0.5f);
    EXPECT_EQ(timer->getTicks(), 51);
    // The label still holds the 01 written at the start, although the count has gone on by 50.
    EXPECT_EQ(timer->getHundredthsLabel()->getString(), "01");
}

TEST_F(HudTimerTest, TheFirstFinishStoresTheTimeAndDropsTheBadgeALaterSlowerOneKeepsIt) {
    timer->setDiscipline(DISCIPLINE_RUNNING);
    timer->timer_start();
    EXPECT_EQ(timer->getBadge()->getPosition(), behindTimer());  // no best yet: nothing to show
    runTo(1234);
    // This call ends the run: it compares the ticks with the stored best, stores a better time and
    // sets the flag, the text, the picture and the colours.
    timer->showBestTime();
    EXPECT_EQ(Progress::getInstance().bestTime(DISCIPLINE_RUNNING), 1234);
    EXPECT_TRUE(timer->getIsNewBest());
    EXPECT_EQ(timer->getBestLabel()->getString(), "NEW BEST!");
    EXPECT_TRUE(badgeIs("gameplay/timer_green.png"));
    EXPECT_EQ(timer->getSecondsLabel()->getColor(), GameplayTimer::kNewBestColor);
    EXPECT_EQ(timer->getDistanceLabel()->getColor(), GameplayTimer::kNewBestColor);
    EXPECT_TRUE(badgeDropping());
    // Long enough for the drop to end, after which its action is gone and the badge rests at the
    // hanging position.
    stepSeconds(0.6f);
    EXPECT_FALSE(badgeDropping());
    EXPECT_NEAR(timer->getBadge()->getPositionY(), hanging().y, 0.01f);

    runTo(1300);
    EXPECT_FALSE(timer->getIsNewBest());  // a new start forgets the last result
    // 1300 hundredths is slower than 1234, so the store stays as it was and the label quotes the
    // old best.
    timer->showBestTime();
    EXPECT_EQ(Progress::getInstance().bestTime(DISCIPLINE_RUNNING), 1234);
    EXPECT_FALSE(timer->getIsNewBest());
    EXPECT_EQ(timer->getBestLabel()->getString(), "BEST: 12.34s");
    EXPECT_TRUE(badgeIs("gameplay/timer_grey.png"));
    EXPECT_FALSE(badgeDropping());

    runTo(1200);  // faster: stored, green, but the badge already hangs
    timer->showBestTime();
    EXPECT_EQ(Progress::getInstance().bestTime(DISCIPLINE_RUNNING), 1200);
    EXPECT_TRUE(timer->getIsNewBest());
    EXPECT_FALSE(badgeDropping());
}

TEST_F(HudTimerTest, ADistanceOfZeroWithNoBestIsNoNewBest) {
    timer->setDiscipline(DISCIPLINE_JAVELIN);
    // Entering distance mode shows the stored best as the starting distance, here 0.00m. That
    // equals the best without beating it, so it must not count as a new one.
    timer->setDistanceMode(true);
    EXPECT_FALSE(timer->getIsNewBest());
    EXPECT_EQ(timer->getDistanceLabel()->getString(), "0.00m");
    EXPECT_EQ(timer->getBadge()->getPosition(), behindTimer());
    EXPECT_TRUE(timer->getDistanceLabel()->isVisible());
    EXPECT_FALSE(timer->getSecondsLabel()->isVisible());

    // The display follows a throw while it flies; the store takes it once, when it lands.
    for (float metres : {3.5f, 12.25f}) timer->setDistance(metres);
    EXPECT_FLOAT_EQ(Progress::getInstance().bestDistance(DISCIPLINE_JAVELIN), 0);
    timer->distanceLanded();
    EXPECT_FLOAT_EQ(Progress::getInstance().bestDistance(DISCIPLINE_JAVELIN), 12.25f);
    EXPECT_TRUE(timer->getIsNewBest());
    EXPECT_EQ(timer->getBestLabel()->getString(), "NEW BEST!");
    EXPECT_EQ(timer->getDistanceLabel()->getString(), "12.25m");
    EXPECT_TRUE(badgeDropping());

    // The next throw starts at the best and falls short of it.
    timer->setDistanceMode(true);
    EXPECT_EQ(timer->getDistanceLabel()->getString(), "12.25m");
    // Falls short of 12.25, so landing must leave the store alone and bring back the normal
    // colour, while the label keeps the distance of this throw.
    timer->setDistance(10);
    timer->distanceLanded();
    EXPECT_FLOAT_EQ(Progress::getInstance().bestDistance(DISCIPLINE_JAVELIN), 12.25f);
    EXPECT_FALSE(timer->getIsNewBest());
    EXPECT_EQ(timer->getBestLabel()->getString(), "BEST: 12.25m");
    EXPECT_EQ(timer->getDistanceLabel()->getString(), "10.00m");
    EXPECT_EQ(timer->getDistanceLabel()->getColor(), GameplayTimer::kNormalColor);
}

TEST_F(HudTimerTest, OnlyTheDistanceEventsKeepABestDistance) {
    Progress::getInstance().setBestDistance(DISCIPLINE_LONG_JUMP, 6.2f);
    timer->setDiscipline(DISCIPLINE_LONG_JUMP);
    timer->setDistanceMode(true);
    EXPECT_EQ(timer->getBestLabel()->getString(), "BEST: 6.20m");
    timer->setDistance(7.1f);
    timer->distanceLanded();
    EXPECT_FLOAT_EQ(Progress::getInstance().bestDistance(DISCIPLINE_LONG_JUMP), 7.1f);
    EXPECT_FALSE(badgeDropping());  // there was a best: the badge already hangs

    // A jump that never came down (the attempt left mid-flight) is not a result.
    timer->setDistanceMode(true);
    timer->setDistance(8.4f);
    // Entering the mode again drops the pending 8.4, so the landing that follows has no distance
    // to store and the best stays 7.1.
    timer->setDistanceMode(true);
    timer->distanceLanded();
    EXPECT_FLOAT_EQ(Progress::getInstance().bestDistance(DISCIPLINE_LONG_JUMP), 7.1f);

    // Running keeps a time and not a distance, so the 9 metres must reach none of the records
    // checked below.
    timer->setDiscipline(DISCIPLINE_RUNNING);
    timer->setDistanceMode(true);
    timer->setDistance(9);
    timer->distanceLanded();
    EXPECT_FLOAT_EQ(Progress::getInstance().bestDistance(DISCIPLINE_LONG_JUMP), 7.1f);
    EXPECT_FLOAT_EQ(Progress::getInstance().bestDistance(DISCIPLINE_JAVELIN), 0);  // never written
    EXPECT_EQ(Progress::getInstance().bestTime(DISCIPLINE_RUNNING), 0);
}

TEST_F(HudTimerTest, EveryPartOfThePanelFadesTogether) {
    timer->runActionForAllObjects(engine::FadeTo::create(0.2f, 0));
    // 15 frames, a little more than the 12 that a fade of 0.2 seconds takes.
    stepSeconds(0.25f);
    for (engine::Node* node :
         {static_cast<engine::Node*>(timer), static_cast<engine::Node*>(timer->getMinutesLabel()),
          static_cast<engine::Node*>(timer->getDistanceLabel()), static_cast<engine::Node*>(timer->getBadge()),
          static_cast<engine::Node*>(timer->getBestLabel())}) {
        EXPECT_EQ(node->getOpacity(), 0);
    }
    // Setting the opacity of the panel alone must bring its labels back as well.
    timer->setOpacity(255);
    EXPECT_EQ(timer->getBestLabel()->getOpacity(), 255);
    EXPECT_EQ(timer->getUnitLabel()->getOpacity(), 255);
}

}  // namespace
