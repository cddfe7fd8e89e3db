#include "game/widgets/VXScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "tests/fixtures/GameFixture.h"

namespace {

// A 300 x 400 vertical view centred at (270, 480) (x 120-420, y 280-680 on the
// 540 x 960 frame) over a 300 x 1200 container: the top limit is 400, the bottom 1200.
class VXScrollViewTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        view = VXScrollView::createWithSize({300, 400});
        view->setPosition(270, 480);
        scene->addChild(view);
        view->setContainerSize({300, 1200});
        view->scrollToTop();
        stepFrames(1);
    }

    float containerY() { return view->getContainer()->getPositionY(); }

    // A finger down at `fromY`, moved to `toY` in `steps` frames, resting `restFrames`
    // frames there; still down.
    void press(float fromY, float toY, int steps, int restFrames) {
        touchDown(270, fromY);
        stepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            touchMove(270, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(steps));
            stepFrames(1);
        }
        stepFrames(restFrames);
    }
    // The same, then lifted (the frame of the lift already moves the list on).
    void drag(float fromY, float toY, int steps, int restFrames) {
        press(fromY, toY, steps, restFrames);
        touchUp(270, toY);
        stepFrames(1);
    }

    VXScrollView* view = nullptr;
};

// A flick glides on after the finger lifts; a finger that rested more than 0.05 s
// (three frames of the view's clock) before lifting throws nothing.
TEST_F(VXScrollViewTest, AFlickGlidesOnAndADragThatRestedBeforeLiftingStops) {
    struct Case {
        int restFrames;
        bool glides;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{3, false}, Case{10, false}}) {
        SCOPED_TRACE("rest frames " + std::to_string(c.restFrames));
        view->scrollToTop();
        press(350, 550, 10, c.restFrames);  // the list is pushed up by 200 points
        EXPECT_FLOAT_EQ(containerY(), 600);
        touchUp(270, 550);
        stepFrames(120);
        if (c.glides) {
            EXPECT_GT(containerY(), 650);
        } else {
            EXPECT_FLOAT_EQ(containerY(), 600);
        }
    }
}

// Without this the quick tap would lift with the flick's leftover glide, twenty times over.
TEST_F(VXScrollViewTest, ATapOnAGlidingListStopsIt) {
    drag(350, 550, 10, 0);
    stepFrames(5);
    const float atTap = containerY();
    tap(270, 480);
    stepFrames(60);
    EXPECT_NEAR(containerY(), atTap, 1);
}

TEST_F(VXScrollViewTest, AThousandPointsPastTheTopShowThreeHundredFiftyAndSpringBack) {
    press(600, -400, 20, 5);  // the list pulled down 1000 points from its top
    EXPECT_FLOAT_EQ(view->getControlPoint()->getPositionY(), 400 - 1000);
    EXPECT_NEAR(containerY(), 400 - 350, 0.01);

    // Let go: each frame the control point moves 22.5 x the container's distance past
    // the end per second (350 points past: 78.75 points in 0.01 s).
    touchUp(270, -400);
    stepFrames(1, 0.01f);
    EXPECT_NEAR(view->getControlPoint()->getPositionY(), -600 + 350 * 22.5f * 0.01f, 0.01);

    stepFrames(240);
    EXPECT_FLOAT_EQ(containerY(), 400);
    EXPECT_EQ(view->getScrollSpeed(), engine::Vec2::ZERO);
}

// A list flung past its end springs back and then rests there: what was left of the
// glide when the spring took over must not push it off the end again.
TEST_F(VXScrollViewTest, AListFlungPastItsEndSpringsBackAndStaysAtRest) {
    const float bottom = view->getMaxBottom();
    for (const float reach : {900.0f, 1000.0f, 1200.0f}) {
        SCOPED_TRACE("flick to " + std::to_string(reach));
        view->scrollToTop();
        stepFrames(1);
        press(280, 280 + 0.5f * reach, 5, 0);
        touchUp(270, 280 + 0.5f * reach);
        bool wentPast = false;
        int settled = -1;
        for (int frame = 1; frame <= 240 && settled < 0; ++frame) {
            stepFrames(1);
            wentPast = wentPast || containerY() > bottom + 1;
            if (wentPast && containerY() == bottom && view->getScrollSpeed() == engine::Vec2::ZERO) settled = frame;
        }
        ASSERT_TRUE(wentPast) << "the flick carries the list past its end";
        ASSERT_GT(settled, 0) << "the spring brings it back to rest within 4 s";
        float farthest = 0;
        for (int frame = 0; frame < 60 * 13; ++frame) {
            stepFrames(1);
            farthest = std::max(farthest, std::abs(containerY() - bottom));
        }
        EXPECT_EQ(farthest, 0) << "it moved again after the spring settled";
    }
}

// The rubber band on its own: 0.35 points per point past an end, at most 1000.
TEST_F(VXScrollViewTest, TheRubberBandStretchesAThirdOfTheOverDragUpToAThousandPoints) {
    struct Case {
        const char* what;
        engine::Vec2 point;
        engine::Vec2 placed;
    };
    const std::vector<Case> vertical = {
        {"at the top", {0, 400}, {0, 400}},           {"inside", {0, 800}, {0, 800}},
        {"at the bottom", {0, 1200}, {0, 1200}},      {"1000 past the top", {0, -600}, {0, 50}},
        {"5000 past the top", {0, -4600}, {0, -600}}, {"1000 past the bottom", {0, 2200}, {0, 1550}},
    };
    for (const Case& c : vertical) {
        SCOPED_TRACE(c.what);
        view->setContainerPosition(c.point);
        EXPECT_NEAR(view->getContainer()->getPositionX(), c.placed.x, 0.01);
        EXPECT_NEAR(containerY(), c.placed.y, 0.01);
    }

    // Sideways, over a container three views wide: the left limit is 0, the right -600.
    view->setDirection(VXSCROLLVIEW::DIRECTION_HORIZONTAL);
    view->setContainerSize({900, 400});
    const std::vector<Case> horizontal = {
        {"at the left", {0, 400}, {0, 400}},
        {"1000 past the left", {1000, 400}, {350, 400}},
        {"1000 past the right", {-1600, 400}, {-950, 400}},
    };
    for (const Case& c : horizontal) {
        SCOPED_TRACE(c.what);
        view->setContainerPosition(c.point);
        EXPECT_NEAR(view->getContainer()->getPositionX(), c.placed.x, 0.01);
    }
}

// A container narrower than the view is widened; else one lower than the view is
// raised to it, so a short list cannot be scrolled away.
TEST_F(VXScrollViewTest, AShortContainerIsRaisedToTheViewAndStaysPut) {
    struct Case {
        engine::Size asked, given;
    };
    for (const Case& c : {Case{{300, 100}, {300, 400}}, Case{{100, 100}, {300, 100}}, Case{{300, 1200}, {300, 1200}}}) {
        view->setContainerSize(c.asked);
        EXPECT_EQ(view->getContainer()->getContentSize(), c.given);
    }

    view->setContainerSize({300, 100});
    view->scrollToTop();
    drag(350, 600, 10, 0);  // a flick up, which a long list would follow
    stepFrames(240);
    EXPECT_FLOAT_EQ(containerY(), 400);
}

TEST_F(VXScrollViewTest, AHiddenViewSkipsItsUpdateOnlyWhileItIsStill) {
    view->setVisible(false);
    stepFrames(10);
    EXPECT_FLOAT_EQ(view->getTimeCurrent(), 0.016f);  // only the frame before it was hidden

    // Hidden in the middle of a glide, it glides on until it stops.
    view->setVisible(true);
    drag(350, 550, 10, 0);
    view->setVisible(false);
    const float atHide = containerY();
    stepFrames(5);
    EXPECT_GT(containerY(), atHide);
}

struct RecordingDelegates : VXScrollViewEventsDelegate, VXScrollViewContainerDelegate {
    std::vector<std::string> events;
    int containerMoves = 0;
    void scrollViewTouchBegan(VXScrollView*, engine::Touch*) override { events.push_back("began"); }
    void scrollViewTouchMoved(VXScrollView*, engine::Touch*) override {
        if (events.back() != "moved") events.push_back("moved");
    }
    void scrollViewTouchEnded(VXScrollView*, engine::Touch*) override { events.push_back("ended"); }
    void scrollViewTapped(VXScrollView*, engine::Touch*) override { events.push_back("tapped"); }
    void scrollViewContainerMoved(VXScrollView*, const engine::Vec2&) override { ++containerMoves; }
};

TEST_F(VXScrollViewTest, DelegatesHearTouchesTapsAndEveryPlacingOfTheContainer) {
    RecordingDelegates delegates;
    view->setScrollViewEventsDelegate(&delegates);
    view->setScollViewContainerDelegate(&delegates);

    tap(270, 480);
    EXPECT_EQ(delegates.events, (std::vector<std::string>{"began", "ended", "tapped"}));
    delegates.events.clear();
    drag(350, 450, 5, 0);
    EXPECT_EQ(delegates.events, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_GE(delegates.containerMoves, 5);

    // Outside the view, with a second finger, or with touch off: nothing is heard.
    delegates.events.clear();
    tap(60, 480);
    touchDown(270, 480, 1);
    stepFrames(1);
    touchUp(270, 480, 1);
    view->setTouchEnabled(false);
    tap(270, 480);
    EXPECT_TRUE(delegates.events.empty());
}

// The content shows only inside the view, also when an ancestor scales the view.
TEST_F(VXScrollViewTest, ContentIsClippedToTheViewThroughTheAncestorsScale) {
    engine::Sprite* red = engine::Sprite::create();
    red->setTextureRect({0, 0, 300, 1200});
    red->setColor({255, 0, 0});
    red->setAnchorPoint({0, 0});
    view->getContainer()->addChild(red);
    stepFrames(1);
    auto isRed = [this](int x, int yUp) {
        const engine::Color4B pixel = frame().getPixel(x, 960 - 1 - yUp);
        return pixel.r > 200 && pixel.g < 50;
    };
    EXPECT_TRUE(isRed(270, 480));
    EXPECT_TRUE(isRed(125, 675));
    EXPECT_FALSE(isRed(270, 270));  // below the view, where the container goes on
    EXPECT_FALSE(isRed(115, 480));

    engine::Node* holder = engine::Node::create();
    holder->setScale(0.5f);
    view->retain();
    view->removeFromParentAndCleanup(false);
    holder->addChild(view);
    view->release();
    scene->addChild(holder);
    stepFrames(1);
    EXPECT_TRUE(isRed(135, 240));   // the view now spans x 60-210, y 140-340
    EXPECT_FALSE(isRed(135, 350));  // above it
}

}  // namespace
