/*
 * Checks the easing wrappers in two ways: driven by hand through startWithTarget, update and stop,
 * and driven by the director's frames on a node in the scene. The table test reads the eased value
 * off a node's x position, so a wrong curve shows up as a wrong place. The elastic curve is also
 * called directly, which needs no fixture. Middle values get a tolerance, while the end of a move
 * has to be exact.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Actions.h"
#include "engine/core/Easing.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "tests/core/CoreFixture.h"

using namespace engine;
using coretest::CoreFixture;

using CoreEases = CoreFixture;

// Each ease wraps a move from x = 0 to x = 100; at progress t the node stands at
// 100 · ease(t). Values from the published equations, worked by hand.
TEST_F(CoreEases, EveryEaseAtStartMiddleAndEnd) {
    struct Case {
        const char* name;
        // Wrapping the factory in a function lets one table hold eases that take a rate, a period
        // or nothing beyond the inner action.
        std::function<ActionInterval*(ActionInterval*)> make;
        float middle;
    };
    // EaseIn raises t to the rate, so 0.5² = 0.25 and 0.5³ = 0.125, while EaseOut takes the root,
    // 0.5^(1/2) ≈ 0.7071. The sine, elastic and bounce In rows mirror their Out rows: for the
    // bounce, 1 − 0.765625 = 0.234375.
    const Case cases[] = {
        {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.25f},
        {"EaseIn 3", [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0.125f},
        {"EaseOut 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.70710678f},
        {"EaseInOut 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.5f},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.29289322f},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.70710678f},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        // 2^-5 · sin(π − π/6) + 1 = 1 + 1/64
        {"EaseElasticOut 0.3", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); }, 1.015625f},
        {"EaseElasticIn 0.3", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.3f); }, -0.015625f},
        {"EaseElasticInOut 0.45", [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.45f); }, 0.5f},
        // 7.5625 · (0.5 − 1.5/2.75)² + 0.75
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.765625f},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.234375f},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.5f},
    };
    for (const Case& c : cases) {
        RefPtr<Node> node(Node::create());
        RefPtr<ActionInterval> ease(c.make(MoveTo::create(1, Vec2{100, 0})));
        ASSERT_TRUE(ease) << c.name;
        EXPECT_FLOAT_EQ(ease->getDuration(), 1) << c.name;
        ease->startWithTarget(node);
        ease->update(0);
        EXPECT_EQ(node->getPositionX(), 0) << c.name;
        ease->update(0.5f);
        EXPECT_NEAR(node->getPositionX(), 100 * c.middle, 1e-3) << c.name;
        ease->update(1);
        EXPECT_EQ(node->getPositionX(), 100) << c.name;
        ease->stop();
    }
}

TEST(CoreEasing, ElasticOutOvershootsAndSettles) {
    // The elastic curve rises past 1 early and then swings back.
    float peak = 0;
    // With period 0.3 the first crest lies at t = 0.15, where 2^-1.5 · 1 + 1 ≈ 1.354, so steps of
    // a hundredth find a peak above 1.3.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, easing::elasticOut(i / 100.0f, 0.3f));
    EXPECT_GT(peak, 1.3f);
    EXPECT_NEAR(easing::elasticOut(0.99f, 0.3f), 1, 1e-3);
    // A period of zero would divide by zero; it falls back to the usual 0.3.
    EXPECT_EQ(easing::elasticOut(0.5f, 0), easing::elasticOut(0.5f, 0.3f));
}

TEST_F(CoreEases, EasedMoveRunThroughTheDirectorEndsExactly) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setPosition(3, 4);
    node->runAction(EaseElasticOut::create(MoveTo::create(0.8f, Vec2{123.4f, -56.7f}), 0.6f));
    // 47 frames of 1/60 s make about 0.783 s, just short of the duration, so the action must still
    // be counted.
    stepFrames(47);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    stepFrames(1);  // frame 48 = 0.8 s
    EXPECT_EQ(node->getPosition(), (Vec2{123.4f, -56.7f}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}
