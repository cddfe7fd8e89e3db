/*
 * Exercises event delivery from injection to listener callbacks. Injected touches and keys wait in
 * the dispatcher's queue until a frame is stepped, so the tests inject first, step, and then
 * compare a log of callbacks with the expected order. Touchable nodes write to the fixture's
 * shared log, which is cleared between the stages of a test. The cases cover draw order, fixed
 * priorities, swallowing, nodes that may not receive touches, and listeners that change the
 * registrations while an event is being delivered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "tests/core/CoreFixture.h"

using namespace engine;
using coretest::CoreFixture;

class CoreEvents : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The base set-up has to run first, since the director is read here. The pointer is only
        // borrowed.
        events = director->getEventDispatcher();
    }

    // A node covering `area` whose listener claims touches inside it and logs
    // every callback as "<name> <phase>".
    EventListenerTouchOneByOne* addTouchable(Node* node, const std::string& name, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, node, name](Touch* t, Event* e) {
            EXPECT_EQ(e->getCurrentTarget(), node);
            // The bounding box is in the parent's coordinates, so the touch is converted into the
            // parent's space, not the node's own. For a node at (50, 50) with size 100 × 100, a
            // touch at (75, 75) under an unmoved parent lies inside.
            const bool inside =
                node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(t->getLocation()));
            // A refusal is logged as well, so a test can tell a listener that was asked and
            // declined from one that was never asked.
            heard.push_back(name + (inside ? " began" : " passed"));
            // The result is the claim: true brings this listener the later phases of the touch,
            // false leaves it out of them.
            return inside;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { heard.push_back(name + " cancelled"); };
        events->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The expected results rely on the default anchor being the lower left corner: a square at (0,
    // 0) covers 0 to 100 on both axes, which is why (75, 75) hits it.
    Node* addSquare(Node* parent, float x, float y, int z) {
        Node* node = Node::create();
        node->setContentSize(Size{100, 100});
        node->setPosition(x, y);
        parent->addChild(node, z);
        return node;
    }

    // Both phases are queued before the one frame that delivers them, so the end meets a claim
    // made earlier in the same frame. Reusing id 1 works because each tap also lifts the touch.
    void tap(const Vec2& at) {
        events->injectTouchBegan(1, at);
        events->injectTouchEnded(1, at);
        stepFrames(1);
    }

    EventDispatcher* events = nullptr;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(CoreEvents, FrontMostHearsFirstAndSwallowingStopsTheRest) {
    Node* back = addSquare(scene, 0, 0, 0);
    Node* front = addSquare(scene, 50, 50, 1);
    addTouchable(back, "back", false);
    EventListenerTouchOneByOne* frontListener = addTouchable(front, "front", true);

    tap({75, 75});  // where both overlap
    EXPECT_EQ(heard, (Heard{"front began", "front ended"}));

    heard.clear();
    tap({25, 25});  // only the back square
    // A swallowing listener stops a touch only if it claims it; here the front one declines, so
    // the back one is still asked.
    EXPECT_EQ(heard, (Heard{"front passed", "back began", "back ended"}));

    heard.clear();
    frontListener->setSwallowTouches(false);
    tap({75, 75});
    // Both listeners claim the touch, and the end goes to the claimers in the same front-to-back
    // order as the beginning.
    EXPECT_EQ(heard, (Heard{"front began", "back began", "front ended", "back ended"}));

    // Raising the back square above the front one changes who hears first.
    heard.clear();
    back->setLocalZOrder(2);
    tap({75, 75});
    EXPECT_EQ(heard, (Heard{"back began", "front began", "back ended", "front ended"}));
}

TEST_F(CoreEvents, ChildrenDrawnAboveTheirParentHearBeforeIt) {
    Node* parent = addSquare(scene, 0, 0, 0);
    Node* above = addSquare(parent, 0, 0, 1);
    Node* below = addSquare(parent, 0, 0, -1);
    addTouchable(parent, "parent", false);
    addTouchable(below, "below", false);
    addTouchable(above, "above", false);
    // The three squares overlap completely, so only the draw order decides: z 1 lies over the
    // parent, and z −1 lies behind it.
    events->injectTouchBegan(1, {10, 10});
    stepFrames(1);
    EXPECT_EQ(heard, (Heard{"above began", "parent began", "below began"}));
}

TEST_F(CoreEvents, MovesAndEndsReachOnlyClaimersWithTouchHistory) {
    Node* square = addSquare(scene, 0, 0, 0);
    addTouchable(square, "square", false);
    Vec2 start, previous, location;
    auto* listener = static_cast<EventListenerTouchOneByOne*>(nullptr);
    listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        location = t->getLocation();
    };
    // This listener claims touches anywhere, so the moves have a receiver although the square
    // declines the touch.
    events->addEventListenerWithFixedPriority(listener, 1);

    events->injectTouchBegan(3, {500, 500});  // outside the square
    events->injectTouchMoved(3, {510, 505});
    events->injectTouchMoved(3, {520, 530});
    events->injectTouchEnded(3, {520, 530});
    EXPECT_EQ(events->queuedEventCount(), 4u);
    EXPECT_TRUE(heard.empty());  // nothing until the next frame
    stepFrames(1);
    EXPECT_EQ(heard, (Heard{"square passed"}));
    // The start stays where the touch began through both moves. On the second move the previous
    // location is the first move's point, (510, 505), not the start.
    EXPECT_EQ(start, (Vec2{500, 500}));
    EXPECT_EQ(previous, (Vec2{510, 505}));
    EXPECT_EQ(location, (Vec2{520, 530}));

    // An end for a touch that never began is dropped.
    events->injectTouchEnded(9, {1, 1});
    stepFrames(1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(CoreEvents, FixedPrioritiesAroundTheSceneGraphAndAllAtOnce) {
    Node* square = addSquare(scene, 0, 0, 0);
    addTouchable(square, "square", false);
    // Negative priorities run before the scene graph listeners and positive ones after them.
    // Registering in the order 5, −3, −7 shows that the dispatcher sorts by priority and does not
    // keep the order of arrival.
    for (int priority : {5, -3, -7}) {
        auto* fixed = EventListenerTouchOneByOne::create();
        fixed->onTouchBegan = [this, priority](Touch*, Event*) {
            heard.push_back("fixed " + std::to_string(priority));
            return false;
        };
        events->addEventListenerWithFixedPriority(fixed, priority);
    }
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
        heard.push_back("all " + std::to_string(touches.size()));
    };
    // This listener hangs on the same square as a one-by-one listener, yet it is expected last,
    // even after fixed priority 5: the one-by-one listeners have their turn first.
    events->addEventListenerWithSceneGraphPriority(all, square);
    events->injectTouchBegan(1, {10, 10});
    stepFrames(1);
    EXPECT_EQ(heard, (Heard{"fixed -7", "fixed -3", "square began", "fixed 5", "all 1"}));

    // A swallowed touch does not reach the all-at-once listeners.
    heard.clear();
    Node* top = addSquare(scene, 0, 0, 5);
    addTouchable(top, "top", true);
    events->injectTouchBegan(2, {10, 10});
    stepFrames(1);
    // The claim by the top square ends the round, so the lower square, fixed 5 and the all-at-once
    // listener hear nothing. The negative priorities come earlier and are not affected.
    EXPECT_EQ(heard, (Heard{"fixed -7", "fixed -3", "top began"}));

    // Priority 0 stands for the scene graph listeners, so asking for it as a fixed priority is
    // expected to be logged.
    events->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 0);
    EXPECT_TRUE(logged("reserved"));
}

TEST_F(CoreEvents, HiddenPausedAndOffStageNodesRefuseTouches) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Node* square = addSquare(holder, 0, 0, 0);
    addTouchable(square, "square", false);

    holder->setVisible(false);  // a hidden ancestor
    tap({10, 10});
    EXPECT_TRUE(heard.empty());
    holder->setVisible(true);

    square->pause();
    tap({10, 10});
    EXPECT_TRUE(heard.empty());
    square->resume();

    // This reference keeps the holder, and through it the square, alive across both removals, so
    // the pointers used below stay valid.
    RefPtr<Node> keep(holder);
    holder->removeFromParentAndCleanup(false);  // off stage, listener kept
    tap({10, 10});
    EXPECT_TRUE(heard.empty());
    scene->addChild(holder);
    tap({10, 10});
    EXPECT_EQ(heard, (Heard{"square began", "square ended"}));

    // Clean-up removes the listener with its node.
    holder->removeFromParent();
    EXPECT_FALSE(events->hasListenersFor(square));
}

TEST_F(CoreEvents, TheGlobalSwitchDropsEventsAndForgetsTheirTouches) {
    Node* square = addSquare(scene, 0, 0, 0);
    addTouchable(square, "square", false);
    events->injectTouchBegan(1, {10, 10});
    stepFrames(1);
    // Switching off happens while touch 1 is down and claimed, which is the case that could leave
    // a stale claim behind.
    events->setEnabled(false);
    events->injectTouchEnded(1, {10, 10});  // the end is dropped, the claim forgotten
    events->injectTouchBegan(2, {10, 10});
    stepFrames(1);
    EXPECT_EQ(heard, (Heard{"square began"}));

    events->setEnabled(true);
    tap({10, 10});  // id 1 again works: it is not stuck down
    EXPECT_EQ(heard, (Heard{"square began", "square began", "square ended"}));
    EXPECT_FALSE(logged("already down"));
}

TEST_F(CoreEvents, ListenersMayRemoveTheirOwnNodeOrThemselves) {
    Node* front = addSquare(scene, 0, 0, 1);
    Node* back = addSquare(scene, 0, 0, 0);
    auto* remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [this, front](Touch*, Event*) {
        heard.push_back("remover");
        // The node goes away while its own listener is running, so the dispatcher must keep what
        // it is calling alive until the callback returns. The callback uses no captured value
        // after this line.
        front->removeFromParent();  // its last reference
        return true;
    };
    events->addEventListenerWithSceneGraphPriority(remover, front);
    addTouchable(back, "back", false);
    tap({10, 10});
    EXPECT_EQ(heard, (Heard{"remover", "back began", "back ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    heard.clear();
    auto* once = EventListenerTouchOneByOne::create();
    // The listener is captured as a plain pointer; a counted reference held in its own callback
    // would form a cycle and keep it alive for good.
    once->onTouchBegan = [this, once](Touch*, Event*) {
        heard.push_back("once");
        events->removeEventListener(once);
        return true;
    };
    events->addEventListenerWithFixedPriority(once, -1);
    tap({10, 10});
    tap({10, 10});
    // The first tap reaches both listeners, and the second only the back square. The claim made by
    // the removed listener must not disturb the back square's end.
    EXPECT_EQ(heard, (Heard{"once", "back began", "back ended", "back began", "back ended"}));

    auto* twice = EventListenerKeyboard::create();
    events->addEventListenerWithFixedPriority(twice, 1);
    events->addEventListenerWithFixedPriority(twice, 2);
    EXPECT_TRUE(logged("already registered"));
}

TEST_F(CoreEvents, BackKeyReachesKeyListenersInOrder) {
    Node* screen = addSquare(scene, 0, 0, 0);
    Node* dialog = addSquare(scene, 0, 0, 1);
    std::vector<std::string> keys;
    auto listen = [&](Node* node, const std::string& name, bool stop) {
        auto* keyboard = EventListenerKeyboard::create();
        keyboard->onKeyReleased = [&keys, name, stop](KeyCode key, Event* e) {
            keys.push_back(name + " " + keyCodeName(key));
            // Only the dialog stops the event; being in front, it hears first, and so the screen's
            // handler stays silent.
            if (stop) e->stopPropagation();
        };
        events->addEventListenerWithSceneGraphPriority(keyboard, node);
    };
    listen(screen, "screen", false);
    listen(dialog, "dialog", true);
    events->injectKeyReleased(KeyCode::Back);
    stepFrames(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"dialog Back"}));

    // Keys ignore visibility but not the stage; the dialog leaving lets the screen hear.
    keys.clear();
    screen->setVisible(false);
    dialog->removeFromParent();
    events->injectKeyPressed(KeyCode::Back);  // no pressed handlers: nothing
    events->injectKeyReleased(KeyCode::Space);
    stepFrames(1);
    // The hidden screen still gets the key, and the dialog's handler is gone with its node, so it
    // can no longer stop the event.
    EXPECT_EQ(keys, (std::vector<std::string>{"screen Space"}));
}
