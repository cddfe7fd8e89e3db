#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "tests/core/CoreFixture.h"

using namespace engine;
using coretest::CoreFixture;

namespace {

class Updater : public Node {
public:
    static Updater* create(std::vector<std::string>* calls, const std::string& name) {
        Updater* u = createRef<Updater>();
        u->calls = calls;
        u->setName(name);
        return u;
    }
    void update(float dt) override {
        calls->push_back(getName());
        lastDt = dt;
        if (onUpdate) onUpdate();
    }
    std::vector<std::string>* calls = nullptr;
    std::function<void()> onUpdate;
    float lastDt = 0;
};

}  // namespace

using CoreScheduler = CoreFixture;

TEST_F(CoreScheduler, IntervalRunsTheSameAtThirtyAndSixtyFps) {
    for (int fps : {30, 60}) {
        Node* node = Node::create();
        scene->addChild(node);
        int runs = 0;
        float given = 0;
        node->schedule(
            [&](float dt) {
                ++runs;
                given = dt;
            },
            0.1f, "tenth");
        stepFrames(fps, 1.0f / static_cast<float>(fps));  // one second
        EXPECT_EQ(runs, 10) << fps << " fps";
        EXPECT_FLOAT_EQ(given, 0.1f);
        node->removeFromParent();
    }
}

TEST_F(CoreScheduler, RepeatAndDelayCountRunsAndFrames) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;  // at 60 fps, 1-based
    };
    const Case cases[] = {
        {"three repeats run four times", 0.1f, 3, 0, {6, 12, 18, 24}},
        {"delay, then the interval", 0.5f, 2, 1.0f, {60, 90, 120}},
        {"every frame, twice", 0, 1, 0, {1, 2}},
        {"once after a delay", 0, 0, 0.25f, {15}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        scene->addChild(node);
        std::vector<int> frames;
        int frame = 0;
        node->schedule([&](float) { frames.push_back(frame); }, c.interval, c.repeat, c.delay, "k");
        for (frame = 1; frame <= 150; ++frame) director->step(1.0f / 60);
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_FALSE(node->isScheduled("k")) << c.name;
        node->removeFromParent();
    }
    Node* node = Node::create();
    scene->addChild(node);
    int once = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    stepFrames(100);
    EXPECT_EQ(once, 1);
}

TEST_F(CoreScheduler, LongFramesCatchUpOnMissedIntervals) {
    Node* node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 0.1f, 4, 0, "k");
    director->step(0.35f);
    EXPECT_EQ(runs, 3);
    director->step(1.0f);
    EXPECT_EQ(runs, 5);  // the repeat count still caps it
}

TEST_F(CoreScheduler, UpdatesRunByPriorityThenSchedulingOrder) {
    std::vector<std::string> calls;
    const std::pair<const char*, int> updaters[] = {{"late", 5}, {"early", -1}, {"first0", 0}, {"second0", 0}};
    for (const auto& [name, priority] : updaters) {
        Updater* u = Updater::create(&calls, name);
        scene->addChild(u);
        u->scheduleUpdateWithPriority(priority);
    }
    stepFrames(1, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "first0", "second0", "late"}));
    EXPECT_FLOAT_EQ(static_cast<Updater*>(scene->getChildByName("late"))->lastDt, 0.02f);
}

TEST_F(CoreScheduler, CallbacksMayRemoveNodesAndScheduleDuringTheTick) {
    std::vector<std::string> calls;
    Updater* remover = Updater::create(&calls, "remover");
    Updater* victim = Updater::create(&calls, "victim");
    Updater* self = Updater::create(&calls, "self");
    for (Updater* u : {remover, victim, self}) {
        scene->addChild(u);
        u->scheduleUpdate();
    }
    // The remover takes away a node whose update is still to come this frame,
    // and the third removes itself (its last reference) from its own update.
    remover->onUpdate = [&] {
        if (victim) victim->removeFromParent();
        victim = nullptr;
    };
    self->onUpdate = [&] { self->removeFromParent(); };
    stepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "self", "remover"}));

    // A timer that schedules another, unschedules itself and removes its node.
    Node* node = Node::create();
    scene->addChild(node);
    int added = 0;
    node->schedule(
        [&, node](float) {
            node->schedule([&](float) { ++added; }, "added");
            node->unschedule("first");
        },
        "first");
    stepFrames(1);
    EXPECT_EQ(added, 0);  // new timers start with the next frame
    stepFrames(2);
    EXPECT_EQ(added, 2);
    EXPECT_FALSE(node->isScheduled("first"));
    node->schedule([node](float) { node->removeFromParent(); }, "bye");
    stepFrames(2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the remover
}

TEST_F(CoreScheduler, PausedNodesAndReplacedKeys) {
    Node* node = Node::create();
    scene->addChild(node);
    int a = 0;
    int b = 0;
    node->schedule([&](float) { ++a; }, "k");
    stepFrames(2);
    node->pause();
    stepFrames(3);
    EXPECT_EQ(a, 2);
    node->resume();
    stepFrames(1);
    EXPECT_EQ(a, 3);

    // The same key again replaces the callback.
    node->schedule([&](float) { ++b; }, "k");
    stepFrames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);

    // Scheduled before it is on stage: waits until it enters.
    RefPtr<Node> offStage(Node::create());
    int c = 0;
    offStage->schedule([&](float) { ++c; }, "k");
    stepFrames(2);
    EXPECT_EQ(c, 0);
    scene->addChild(offStage);
    stepFrames(2);
    EXPECT_EQ(c, 2);

    node->unscheduleAllCallbacks();
    EXPECT_FALSE(node->isScheduled("k"));
    node->schedule([](float) {}, -1.0f, "negative");
    EXPECT_TRUE(logged("not a non-negative time"));
}

TEST_F(CoreScheduler, TimersKeyedToANodeThroughTheSchedulerPauseWithIt) {
    Node* node = Node::create();
    scene->addChild(node);
    int runs = 0;
    director->getScheduler()->schedule([&](float) { ++runs; }, node, "direct", 0, Scheduler::REPEAT_FOREVER, 0, false,
                                       node);
    stepFrames(2);
    node->pause();
    stepFrames(2);
    EXPECT_EQ(runs, 2);
    node->resume();
    stepFrames(1);
    EXPECT_EQ(runs, 3);
    node->removeFromParent();  // clean-up takes the timer too
    EXPECT_FALSE(director->getScheduler()->isScheduled("direct", node));
}

namespace {

// A node kept alive only by its own timer's callback: dropping that timer destroys
// the node, whose destructor unschedules its other timers while the scheduler is
// still clearing out the first. Nothing is freed twice (the sanitizer build checks).
TEST_F(CoreScheduler, DroppingATimerThatHoldsTheLastReferenceToItsNodeIsSafe) {
    Node* node = Node::create();
    RefPtr<Node> keeper(node);
    int runs = 0;
    node->schedule([kept = keeper, &runs](float) { ++runs; }, 0.1f, "keeps the node");
    node->schedule([&runs](float) { ++runs; }, 0.1f, "another");
    keeper.reset();
    stepFrames(1);  // the autorelease pool lets go: only the callback holds the node
    const int before = Ref::liveCount();
    node->unschedule("keeps the node");
    EXPECT_EQ(Ref::liveCount(), before - 1);
    stepFrames(30);
    EXPECT_EQ(runs, 0);  // neither timer ran once its node was gone
}

}  // namespace
