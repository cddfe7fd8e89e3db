/*
 * Checks the checkpoint progress line: how it lays out its circles and bars, how far the middle
 * bar fills, and how the score badge counts down and moves. Tests first write a score and index to
 * the Progress singleton, then build a line, which takes its starting state from that stored
 * progress. Later changes go in through setToData with an edited copy of the checkpoint record, so
 * animations can be driven without storing anything new. Time moves only through stepFrames, so
 * each expectation about an animation is tied to a frame count.
 */
#include "game/checkpoints/CheckPointsLine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/LayerColor.h"
#include "game/core/Progress.h"
#include "tests/fixtures/GameFixture.h"

namespace {

class CheckPointsLineTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Skipping in SetUp keeps GoogleTest from running the test body, so no test builds a line
        // when the assets are absent.
        if (!haveAssets()) GTEST_SKIP() << "no built assets";
    }
    // Call this before line(), since a line picks up the stored score and index when it is
    // created.
    static void store(int score, int index) {
        Progress::getInstance().setCheckpointScore(score);
        Progress::getInstance().setCount(Progress::Count::CHECKPOINT_INDEX, index);
    }
    // A line across most of the screen, as the game-over screen lays it out.
    CheckPointsLine* line() {
        const engine::Size screen = director->getVisibleSize();
        CheckPointsLine* made = CheckPointsLine::createWithSize({0.85f * screen.width, 0.06f * screen.height});
        made->setPosition(0.5f * screen.width, 0.5f * screen.height);
        scene->addChild(made);
        return made;
    }
    // The fill's horizontal scale is the filled share of the bar: 0 is empty and 1 is full.
    static float fill(CheckPointsBgLine* bar) { return bar->getFillBg()->getScaleX(); }
    // The bar's position is its centre, so half its width is taken off to get the left edge.
    static float middleStart(CheckPointsLine* l) {
        return l->getMiddleBar()->getPosition().x - 0.5f * l->getMiddleBar()->getContentSize().width;
    }
};

TEST_F(CheckPointsLineTest, TheFirstCheckpointHidesWhatLiesBehindIt) {
    CheckPointsLine* l = line();
    EXPECT_FALSE(l->getLeftCircle()->isVisible());
    EXPECT_FALSE(l->getLeftBar()->isVisible());
    EXPECT_EQ(l->getLeftCircle()->getLabel()->getString(), "0");
    EXPECT_EQ(l->getRightCircle()->getLabel()->getString(), "1");
    EXPECT_TRUE(l->getLeftCircle()->isCompleted());
    EXPECT_FALSE(l->getRightCircle()->isCompleted());
    EXPECT_EQ(l->getCreationData().targetScore, 50);
    // The middle bar joins the circles' edges exactly.
    const float h = l->getContentSize().height;
    // Each circle is as wide as the line is high, so half the height from the left circle's centre
    // is its right edge.
    EXPECT_FLOAT_EQ(middleStart(l), l->getLeftCircle()->getPosition().x + 0.5f * h);
}

TEST_F(CheckPointsLineTest, TheBarFillsToTheStoredShareClampedToTheBarsEnds) {
    struct Case {
        int score, index;
        float fill;
    };
    // 30 of 75 is 40 %; above the target is full; a damaged negative score fills nothing.
    for (Case c : {Case{30, 1, 0.4f}, Case{900, 3, 1}, Case{-40, 2, 0}, Case{0, 5, 0}}) {
        store(c.score, c.index);
        CheckPointsLine* l = line();
        EXPECT_FLOAT_EQ(fill(l->getMiddleBar()), c.fill) << c.score;
        const float width = l->getMiddleBar()->getContentSize().width;
        // The badge sits over the end of the fill, so it is held to the same clamped share as the
        // bar: at 0.4 it stands 40 % of the way along.
        EXPECT_NEAR(l->getScoreIndicator()->getPosition().x, middleStart(l) + c.fill * width, 0.01f) << c.score;
        EXPECT_TRUE(l->getLeftCircle()->isVisible());
        l->removeFromParent();
    }
}

TEST_F(CheckPointsLineTest, TheYellowCapShowsOnlyAboveZero) {
    CheckPointsBgLine* bar = CheckPointsBgLine::createWithSize({200, 10});
    scene->addChild(bar);
    bar->setPercent(0, false, 1);
    ASSERT_EQ(bar->getChildren().size(), 3u);  // fill, yellow cap, black cap
    // Finds the yellow cap by ruling out the others: a sprite that is neither the fill nor black.
    // It also returns false when no such child exists, so the later EXPECT_TRUE is what proves the
    // search finds one.
    auto yellowCapShown = [&] {
        for (engine::Node* child : bar->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite != bar->getFillBg() && sprite->getColor() != engine::Color3B::BLACK)
                return sprite->isVisible();
        }
        return false;
    };
    EXPECT_FALSE(yellowCapShown());
    bar->setPercent(1, false, 1);
    EXPECT_TRUE(yellowCapShown());
}

// How long the badge takes to count down to 0, by the score it starts from.
TEST_F(CheckPointsLineTest, TheBadgeCountsDownFasterFromSmallScores) {
    struct Case {
        int from;
        float lastStep;  // when 0 is shown, for a count of 1.5 s
    };
    // The last number appears at 29/30 of the count's length, and small scores shorten that
    // length: 0.525 s from 2, 1.125 s from 5, and the full 1.5 s from 20 up, where 1.5 × 29/30 =
    // 1.45 s.
    for (Case c : {Case{2, 0.525f / 30 * 29}, Case{5, 1.125f / 30 * 29}, Case{20, 1.45f}, Case{130, 1.45f}}) {
        auto* badge = CheckPointScoreIndicator::createWithSize({50, 50});
        scene->addChild(badge);
        badge->setScore(c.from, false, 1, true);
        badge->setScore(0, true, 1.5f, true);
        int seenFrom = c.from;
        float t = 0;
        const float dt = 1.0f / 240;
        // Stops up to 0.01 s short of the expected moment, so the badge must not show 0 yet. The 8
        // frames after the loop add about 0.033 s, which carries it past that moment.
        while (t < c.lastStep - 0.01f) {
            stepFrames(1, dt);
            t += dt;
            const int shown = std::stoi(badge->getLabel()->getString());
            EXPECT_LE(shown, seenFrom) << c.from;  // never counts back up
            seenFrom = shown;
        }
        EXPECT_NE(badge->getLabel()->getString(), "0") << c.from << " ended early";
        stepFrames(8, dt);
        EXPECT_EQ(badge->getLabel()->getString(), "0") << c.from;
        stepFrames(90, dt);  // then the label fades out
        EXPECT_EQ(badge->getLabel()->getOpacity(), 0) << c.from;
        badge->removeFromParent();
    }
}

TEST_F(CheckPointsLineTest, FromZeroNothingCountsAndTheLabelFadesAfterHalfASecond) {
    auto* badge = CheckPointScoreIndicator::createWithSize({50, 50});
    scene->addChild(badge);
    badge->setScore(0, false, 1, true);
    badge->setScore(0, true, 1.5f, true);
    // The two checks bracket the fade: the label is still opaque at 0.45 s and fully gone by 0.85
    // s.
    stepFrames(27);  // 0.45 s
    EXPECT_EQ(badge->getLabel()->getOpacity(), 255);
    stepFrames(24);  // 0.85 s
    EXPECT_EQ(badge->getLabel()->getOpacity(), 0);
    EXPECT_EQ(badge->getLabel()->getString(), "0");
}

TEST_F(CheckPointsLineTest, PouringTheAttemptInWalksTheBadgeThenCallsBackOnceAndCanCelebrate) {
    store(20, 0);
    CheckPointsLine* l = line();
    // Copied by value, so the edits below describe the state after the attempt while the stored
    // progress stays at 20 of 50.
    CheckPointsData data = *CheckPoints::getCheckPointsData();
    data.checkpointScore = 50;  // the attempt's 30 points complete the first checkpoint
    data.lastScore = 30;
    data.completed = true;
    int done = 0;
    l->setToData(data, false, [&] { ++done; });
    EXPECT_EQ(l->getScoreIndicator()->getLabel()->getString(), "30");
    // The callback must come between frame 110 and frame 130, about 1.83 s to 2.17 s after the
    // start.
    stepFrames(110);
    EXPECT_EQ(done, 0);
    stepFrames(20);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(fill(l->getMiddleBar()), 1);
    EXPECT_EQ(l->getScoreIndicator()->getLabel()->getString(), "0");
    saveScreenshot("checkpoints_line_filled");

    // Celebrating is a separate step: the badge shrinks to nothing, and the right circle swaps its
    // number for light beams. The last check makes sure this does not run the setToData callback a
    // second time.
    l->setCompleted(true);
    stepFrames(90);
    EXPECT_FLOAT_EQ(l->getScoreIndicator()->getScale(), 0);
    EXPECT_TRUE(l->getRightCircle()->getLightBeams()->isVisible());
    EXPECT_FALSE(l->getRightCircle()->getLabel()->isVisible());
    stepFrames(60);
    EXPECT_EQ(done, 1);
}

// The line filling at each size class, on the game-over screen's blue, for a look.
class CheckPointsLinePictureTest : public CheckPointsLineTest,
                                   public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the frame size is already in
    // place when the base fixture sets up.
    CheckPointsLinePictureTest() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

TEST_P(CheckPointsLinePictureTest, HalfwayAndCompleted) {
    scene->addChild(engine::LayerColor::create({52, 195, 231, 255}), -1);
    // Index 3 has a target of 50 + 3 × 25 = 125. The attempt's 45 points take the score from 60 to
    // 105, a share of 0.84.
    store(60, 3);
    CheckPointsLine* l = line();
    CheckPointsData data = *CheckPoints::getCheckPointsData();
    data.lastScore = 45;
    data.checkpointScore = 105;
    l->setToData(data, false, nullptr);
    stepFrames(50);
    const std::string size = std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    saveScreenshot("checkpoints_line_filling_" + size);
    data.checkpointScore = 150;
    // 150 is above the target of 125, so the bar ends full. The celebration starts from the
    // callback, once the fill has finished, and the 180 frames leave time for both.
    l->setToData(data, false, [l] { l->setCompleted(true); });
    stepFrames(180);
    saveScreenshot("checkpoints_line_completed_" + size);
    EXPECT_TRUE(l->getRightCircle()->getLightBeams()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, CheckPointsLinePictureTest,
                         ::testing::Values(std::pair{320, 480}, std::pair{540, 960}, std::pair{1080, 1920}));

}  // namespace
