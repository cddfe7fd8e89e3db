/*
 * Checks how the Director runs a frame, swaps scenes, fits the design area into the frame and
 * pauses or shuts down. Witness nodes and Marker objects write into one shared event list, so a
 * test can compare the order of entering, updating, drawing, leaving and pool draining with an
 * expected list. Scene changes are only requested by replaceScene() and take effect inside a later
 * step, so the tests step frames before they look. Nodes draw only while a canvas is set, which is
 * why the tests without one expect no draw entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/TransitionFade.h"
#include "tests/core/CoreFixture.h"

using namespace engine;
using coretest::CoreFixture;
using coretest::RecordingCanvas;

namespace {

// Logs its life and its frame work into a shared list.
class Witness : public Node {
public:
    // The list is held as a plain pointer and is written to until the node leaves its stage, so it
    // has to live longer than the scene that holds the node.
    static Witness* create(std::vector<std::string>* events, const std::string& name) {
        Witness* w = createRef<Witness>();
        w->events = events;
        w->setName(name);
        return w;
    }
    void onEnter() override {
        Node::onEnter();
        events->push_back(getName() + " enter");
    }
    void onExit() override {
        events->push_back(getName() + " exit");
        Node::onExit();
    }
    void update(float) override { events->push_back(getName() + " update"); }
    void draw(Canvas&, const AffineTransform&) override { events->push_back(getName() + " draw"); }
    std::vector<std::string>* events = nullptr;
};

// Logs its own destruction.
class Marker : public Ref {
public:
    // Created with new and handed straight to the autorelease pool, a Marker has no other owner,
    // so its destructor runs at the moment the pool drains and logs just that.
    explicit Marker(std::vector<std::string>* events) : events_(events) {}
    ~Marker() override { events_->push_back("pool drained"); }

private:
    std::vector<std::string>* events_;
};

}  // namespace

class CoreDirector : public CoreFixture {
protected:
    // Outlives the scenes, which still report leaving when the test ends.
    std::vector<std::string> events;
};

TEST_F(CoreDirector, OneFrameRunsInputSchedulerPoolThenDraw) {
    RecordingCanvas canvas;
    director->setCanvas(&canvas);
    Witness* w = Witness::create(&events, "w");
    scene->addChild(w);
    w->scheduleUpdate();
    w->runAction(CallFunc::create([&] { events.push_back("action"); }));
    w->schedule(
        [&](float) {
            events.push_back("timer");
            (new Marker(&events))->autorelease();
        },
        "t");
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch*, Event*) {
        events.push_back("touch");
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(touch, -1);
    // Injecting only queues the touch: the list is cleared right after, yet "touch" still turns up
    // as the first entry of the frame.
    director->getEventDispatcher()->injectTouchBegan(0, {1, 1});
    // Drops the "w enter" entry, so that the list holds this one frame and nothing else.
    events.clear();
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"touch", "w update", "action", "timer", "pool drained", "w draw"}));
    EXPECT_EQ(canvas.frames, 1);
    EXPECT_EQ(director->getTotalFrames(), 1u);
}

TEST_F(CoreDirector, ReplaceSceneSwitchesAtTheEndOfTheFrame) {
    scene->addChild(Witness::create(&events, "old"));
    Scene* next = Scene::create();
    next->addChild(Witness::create(&events, "new"));
    // Until the step ends, the old scene goes on running and the new one is only reported as next.
    // The old scene leaves before the new one enters.
    director->replaceScene(next);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(director->getNextScene(), next);
    stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(events, (std::vector<std::string>{"old enter", "old exit", "new enter"}));
    // The director has moved on from the first scene, so the fixture's pointer follows it to the
    // one now running.
    scene = next;

    // Neither null nor the scene already running is accepted; each request leaves one line in the
    // log.
    director->replaceScene(nullptr);
    director->replaceScene(next);
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(CoreDirector, FadeTransitionReplacesTheSceneAfterItsDuration) {
    RecordingCanvas canvas;
    director->setCanvas(&canvas);
    scene->addChild(Witness::create(&events, "old"));
    // Held by a RefPtr so that its actions can still be counted after the old scene is gone.
    RefPtr<Node> oldMover(Node::create());
    scene->addChild(oldMover);
    oldMover->runAction(RepeatForever::create(RotateBy::create(1, 360)));

    int touches = 0;
    Scene* next = Scene::create();
    Witness* fresh = Witness::create(&events, "new");
    next->addChild(fresh);
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the touch and claims it, as the count is above 0 from the first call on.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, fresh);

    auto* fade = TransitionFade::create(0.5f, next, Color3B::BLACK);
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    stepFrames(1);  // the transition takes over at the end of this frame
    EXPECT_TRUE(director->isTransitionRunning());
    // The new scene entered during the frame just run; clearing here lets the later count of 0
    // show that it does not enter a second time.
    events.clear();

    std::vector<int> curtain;
    // A whole tap is tried on each frame of the fade. The curtain is sampled only while the
    // transition runs: on the hand-over frame it is gone, and since a Witness logs its draw
    // without drawing triangles, the canvas may have no call to read.
    for (int frame = 0; frame < 30 && director->isTransitionRunning(); ++frame) {
        director->getEventDispatcher()->injectTouchBegan(1, {1, 1});
        director->getEventDispatcher()->injectTouchEnded(1, {1, 1});
        stepFrames(1);
        // The curtain is the last quad drawn, over whichever scene shows.
        if (director->isTransitionRunning()) curtain.push_back(canvas.calls.back().vertices[0].color.a);
    }
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(touches, 0);           // input waits for the transition to end
    EXPECT_EQ(curtain.size(), 29u);  // handed over on the frame that reaches 0.5 s
    // The fade covers the old scene for 0.25 s and uncovers the new one for 0.25 s, 15 frames
    // each. On a straight ramp one frame is worth 255 / 15 = 17, which is why both ends must stay
    // below 20.
    EXPECT_EQ(*std::max_element(curtain.begin(), curtain.end()), 255);
    EXPECT_LT(curtain.front(), 20);
    EXPECT_LT(curtain.back(), 20);
    // Old shown first, then new; the new scene entered once, before the fade,
    // and the old one left at the end.
    std::erase(events, "old draw");
    const auto firstNew = std::find(events.begin(), events.end(), "new draw");
    EXPECT_EQ(std::count(events.begin(), events.end(), "new enter"), 0);
    // Has to be compared before the erase below, which invalidates iterators into the list.
    EXPECT_NE(firstNew, events.end());
    std::erase(events, "new draw");
    EXPECT_EQ(events, (std::vector<std::string>{"old exit"}));
    // The mover's endless rotation must end with its scene, or the manager would go on stepping a
    // node that has left the stage.
    EXPECT_EQ(oldMover->getNumberOfRunningActions(), 0);

    // One new touch brings the count to exactly 1, so the taps made during the fade were dropped
    // and not saved up for later.
    director->getEventDispatcher()->injectTouchBegan(1, {1, 1});
    stepFrames(1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
}

// The first fade would need 60 frames but is replaced after 10. The middle scene then becomes the
// outgoing one: it enters once and leaves once, after the last scene has entered. The 0.2 s fade
// takes 12 frames after its take-over, so 20 are enough.
TEST_F(CoreDirector, AReplacementDuringATransitionCutsItShort) {
    Scene* middle = Scene::create();
    middle->addChild(Witness::create(&events, "middle"));
    director->replaceScene(TransitionFade::create(1, middle));
    stepFrames(10);
    Scene* last = Scene::create();
    last->addChild(Witness::create(&events, "last"));
    director->replaceScene(TransitionFade::create(0.2f, last));
    stepFrames(20);
    EXPECT_EQ(director->getRunningScene(), last);
    EXPECT_EQ(events, (std::vector<std::string>{"middle enter", "last enter", "middle exit"}));
}

TEST_F(CoreDirector, ShowAllFitsTheDesignAreaIntoTheFrame) {
    struct Case {
        Size frame;
        Size design;
        float scale;
        Rect viewport;
    };
    // The scale is the smaller of the two ratios and the spare room is split evenly. For a 1000 x
    // 960 frame the ratios are 1.85 and 1, so the scale is 1 and each side bar is (1000 - 540) / 2
    // = 230 wide.
    const Case cases[] = {
        {{1080, 1920}, {540, 960}, 2, {0, 0, 1080, 1920}},
        {{1000, 960}, {540, 960}, 1, {230, 0, 540, 960}},  // bars left and right
        {{540, 1200}, {540, 960}, 1, {0, 120, 540, 960}},  // bars above and below
        {{270, 480}, {540, 960}, 0.5f, {0, 0, 270, 480}},
    };
    for (const Case& c : cases) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::ShowAll);
        EXPECT_FLOAT_EQ(director->getViewScale(), c.scale);
        EXPECT_EQ(director->getViewportInPixels(), c.viewport);
        EXPECT_EQ(director->getVisibleSize(), c.design);
        EXPECT_EQ(director->getWinSize(), c.design);
        EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
        // The design area's bottom-left is the viewport's bottom-left pixel row.
        const Vec2 corner = director->getPointsToPixels().apply(Vec2{0, 0});
        EXPECT_FLOAT_EQ(corner.x, c.viewport.origin.x);
        // Points count up from the bottom and frame pixels down from the top, so y has to be
        // flipped: in the 540 x 1200 frame the corner lies on row 1200 - 120 = 1080.
        EXPECT_FLOAT_EQ(corner.y, c.frame.height - c.viewport.origin.y);
        const Vec2 back = director->convertFramePixelToPoints(director->getPointsToPixels().apply(Vec2{100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
    director->setContentScaleFactor(2);
    // The size in pixels is the design size times the content scale, 540 x 2 by 960 x 2; the 270 x
    // 480 frame left by the last case plays no part.
    EXPECT_EQ(director->getWinSizeInPixels(), (Size{1080, 1920}));
    // An empty frame and a negative scale are both refused with a log line each, and the scale
    // keeps its earlier value of 2.
    director->setFrameSize(Size{0, 100});
    director->setContentScaleFactor(-1);
    EXPECT_EQ(director->getContentScaleFactor(), 2);
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(CoreDirector, PauseStopAndEnd) {
    RecordingCanvas canvas;
    director->setCanvas(&canvas);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Vec2{60, 0}));
    director->pause();
    stepFrames(10);
    EXPECT_EQ(node->getPositionX(), 0);  // no scheduler tick
    EXPECT_EQ(canvas.frames, 10);        // but frames still draw
    director->resume();
    stepFrames(10);
    // Ten frames at 60 points a second move the node by 10, so the time spent paused is not made
    // up afterwards.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);

    director->stopAnimation();
    stepFrames(10);
    // Unlike pause(), stopAnimation() also stops the drawing, so the count stays at the 10 paused
    // and 10 resumed frames.
    EXPECT_EQ(canvas.frames, 20);
    director->startAnimation();
    EXPECT_TRUE(director->isAnimating());

    // end() lets go of the scene and its children; this reference keeps the node alive for the
    // checks below.
    RefPtr<Node> keep(node);
    director->end();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    stepFrames(1);  // nothing to run is fine
    // The same Director can be started again with a new scene after end().
    director->runWithScene(Scene::create());
    EXPECT_NE(director->getRunningScene(), nullptr);
}
