// Swipes and taps from real touches on a node of the running scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "game/widgets/VXGesture.h"
#include "tests/fixtures/GameFixture.h"

namespace {

// Touches injected into the running scene pass first to a gesture on a layer and then to a plain
// listener on the scene below it. Both write to one list of strings, so a single comparison checks
// what the gesture reported, in what order, and which touches it let through. Each test makes its
// own gesture, either with the one-by-one helper or directly with another touch type, and then
// plays touches a frame at a time.
class VXGestureTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // What lies below the gesture's node hears whatever the gesture lets through.
        auto* below = engine::EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            heard.push_back("below " + std::to_string(touch->getId()));
            return true;
        };
        // The listener hangs on the scene and the gesture on a child of it, so the gesture is
        // asked first and this one hears only what is not swallowed.
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
        layer = engine::Layer::create();
        scene->addChild(layer);
    }

    void oneByOne() {
        gesture = std::make_unique<VXGesture>(layer);
        // The direction is written as its number: 1 right, 2 left, 3 up, 4 down.
        gesture->setSwipeCallback([this](SWIPE_DIRECTION d) { heard.push_back("swipe " + std::to_string(d)); });
        gesture->setTapCallback([this](const engine::Vec2& at) {
            heard.push_back("tap " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        });
    }

    engine::EventDispatcher& input() { return *director->getEventDispatcher(); }
    void down(engine::Vec2 at, int id = 0) {
        input().injectTouchBegan(id, at);
        stepFrames(1);
    }
    void move(engine::Vec2 at, int id = 0) {
        input().injectTouchMoved(id, at);
        stepFrames(1);
    }
    void up(engine::Vec2 at, int id = 0) {
        input().injectTouchEnded(id, at);
        stepFrames(1);
    }

    engine::Layer* layer = nullptr;
    // Held by pointer so that a test can destroy the gesture while its layer lives on.
    std::unique_ptr<VXGesture> gesture;
    std::vector<std::string> heard;
};

TEST_F(VXGestureTest, ADragPastATenthOfTheWidthIsASwipeInItsDirection) {
    oneByOne();
    ASSERT_FLOAT_EQ(gesture->getSwipeThreshold(), 54);  // 540 points wide
    struct Case {
        engine::Vec2 drag;  // y up
        std::string heard;
    };
    // The axes are measured separately: (50, 50) is about 71 points long, yet neither axis reaches
    // 54, so it stays a tap. With (-55, -80) both are past, and the shorter horizontal part still
    // decides.
    const Case cases[] = {
        {{60, 0}, "swipe 1"},
        {{-60, 0}, "swipe 2"},
        {{0, 60}, "swipe 3"},
        {{0, -60}, "swipe 4"},
        {{60, 70}, "swipe 1"},  // both past the threshold: horizontal wins
        {{-55, -80}, "swipe 2"},
        {{10, -55}, "swipe 4"},
        {{50, 50}, "tap 320,350"},  // short of the threshold on both
                                    // axes: a tap where it lifts
        {{0, 0}, "tap 270,300"},
    };
    const engine::Vec2 start{270, 300};
    for (const Case& c : cases) {
        heard.clear();
        down(start);
        move(start + c.drag);
        up(start + c.drag);
        EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << c.drag.x << "," << c.drag.y;
    }
}

TEST_F(VXGestureTest, OneTouchReportsOneSwipeAndNoTapAfterIt) {
    oneByOne();
    down({100, 100});
    // 100 points to the right passes the threshold of 54 and uses up this touch's one report; the
    // longer moves after it stay silent.
    move({200, 100});     // right
    move({200, 300});     // then up, far
    down({400, 400}, 1);  // a second finger meanwhile
    move({20, 300});      // then left
    up({20, 300});
    up({400, 400}, 1);
    // The second finger falls through to the listener below, because the gesture is still
    // following the first.
    EXPECT_EQ(heard, (std::vector<std::string>{"swipe 1", "below 1"}));
    EXPECT_FALSE(gesture->isArmed());
}

TEST_F(VXGestureTest, TheFirstTouchIsClaimedAndSwallowedUnlessTheBeganCallbackDeclines) {
    oneByOne();
    std::vector<int> moved, ended;
    gesture->setTouchMovedCallback([&](engine::Touch* t, engine::Event*) { moved.push_back(t->getId()); });
    gesture->setTouchEndedCallback([&](engine::Touch* t, engine::Event*) { ended.push_back(t->getId()); });
    down({10, 10});
    move({12, 12});
    up({12, 12});
    // No "below 0" here: the claimed touch was swallowed.
    EXPECT_EQ(heard, std::vector<std::string>{"tap 12,12"});
    EXPECT_EQ(moved, std::vector<int>{0});
    EXPECT_EQ(ended, std::vector<int>{0});

    heard.clear();
    gesture->setTouchBeganCallback([](engine::Touch*, engine::Event*) { return false; });
    down({10, 10});
    up({10, 10});
    // A declined touch is not followed, so lifting it gives no tap either.
    EXPECT_EQ(heard, std::vector<std::string>{"below 0"});
}

TEST_F(VXGestureTest, AllTouchesAtOnceFollowsEachTouchOnItsOwn) {
    gesture = std::make_unique<VXGesture>(layer, TOUCH_TYPE_ALL_AT_ONCE);
    gesture->setMultiTouchSwipeCallback([this](engine::Touch* t, SWIPE_DIRECTION d) {
        heard.push_back("swipe " + std::to_string(t->getId()) + ":" + std::to_string(d));
    });
    gesture->setMultiTouchTapCallback(
        [this](engine::Touch* t) { heard.push_back("tap " + std::to_string(t->getId())); });
    int began = 0;
    // Adds up the sizes, so the total holds however the touches are grouped into calls.
    gesture->setTouchesBeganCallback([&](const VXGesture::Touches& t, engine::Event*) { began += int(t.size()); });

    down({100, 100}, 0);
    down({300, 300}, 1);
    EXPECT_TRUE(gesture->isTouchedFlag(0) && gesture->isTouchedFlag(1));
    move({100, 20}, 0);  // touch 0 swipes down
    // Ends 100 points above the start, but touch 0 has already reported its swipe down.
    move({100, 200}, 0);
    move({310, 300}, 1);
    up({100, 200}, 0);
    up({310, 300}, 1);
    // Both touches also reach the listener below, so this type swallows nothing. Touch 1 moved
    // only 10 points and ends as a tap.
    EXPECT_EQ(heard, (std::vector<std::string>{"below 0", "below 1", "swipe 0:4", "tap 1"}));
    EXPECT_EQ(began, 2);
    EXPECT_FALSE(gesture->isTouchedFlag(0) || gesture->isTouchedFlag(1));

    gesture->addTouchFlag(7);
    gesture->addTouchFlag(7);
    // One removal is enough after two adds: the flags are not counted.
    gesture->removeTouchFlag(7);
    EXPECT_FALSE(gesture->isTouchedFlag(7));
}

TEST_F(VXGestureTest, AGestureGoneBeforeItsNodeHearsNothingMore) {
    oneByOne();
    down({10, 10});
    // Destroyed with its touch still down, so the lift that follows must not produce a tap.
    gesture.reset();
    up({10, 10});
    down({10, 10});
    up({10, 10});
    EXPECT_EQ(heard, std::vector<std::string>{"below 0"});

    VXGesture none(layer, 3);  // not a touch type: listens to nothing
    down({10, 10});
    EXPECT_EQ(heard.back(), "below 0");
    // The count proves that the second touch got through, since the last entry would read the same
    // without it.
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
