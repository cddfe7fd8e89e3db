#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "tests/core/CoreFixture.h"

using namespace engine;
using coretest::CoreFixture;

class CoreActions : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(CoreActions, IntervalsEndExactlyAtTheirEndValues) {
    node->setPosition(0.1f, 0.2f);
    node->setRotation(350);
    node->setScale(1.3f);
    node->setOpacity(10);
    node->setColor(Color3B{10, 20, 30});
    node->runAction(MoveTo::create(0.7f, Vec2{1.7f, -3.3f}));
    node->runAction(RotateTo::create(0.7f, 10));
    node->runAction(ScaleTo::create(0.7f, 0.3f, 2.7f));
    node->runAction(FadeTo::create(0.7f, 201));
    node->runAction(TintTo::create(0.7f, 200, 100, 0));
    stepFrames(21);
    // Turning to 10 from 350 goes the short way, through 360.
    EXPECT_GT(node->getRotation(), 350);
    stepFrames(21);  // 0.7 s
    EXPECT_EQ(node->getPosition(), (Vec2{1.7f, -3.3f}));
    EXPECT_EQ(node->getRotation(), 10);
    EXPECT_EQ(node->getScaleX(), 0.3f);
    EXPECT_EQ(node->getScaleY(), 2.7f);
    EXPECT_EQ(node->getOpacity(), 201);
    EXPECT_EQ(node->getColor(), (Color3B{200, 100, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(CoreActions, RelativeActionsFromWhereverTheNodeIs) {
    node->setPosition(10, 10);
    node->setScale(2);
    node->runAction(MoveBy::create(0.5f, Vec2{30, -10}));
    node->runAction(ScaleBy::create(0.5f, 1.5f));
    node->runAction(RotateBy::create(0.5f, -90));
    node->runAction(TintBy::create(0.5f, -255, 0, 0));
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), (Vec2{40, 0}));
    EXPECT_EQ(node->getScale(), 3);
    EXPECT_EQ(node->getRotation(), -90);
    EXPECT_EQ(node->getColor(), (Color3B{0, 255, 255}));

    // Two moves at once add up.
    node->runAction(MoveBy::create(0.5f, Vec2{10, 0}));
    node->runAction(MoveBy::create(0.5f, Vec2{0, 10}));
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), (Vec2{50, 10}));
}

TEST_F(CoreActions, JumpsAndCurvesPassTheirMiddlePoints) {
    RefPtr<Node> probe(Node::create());
    RefPtr<ActionInterval> jump(JumpBy::create(1, Vec2{100, 0}, 40, 1));
    jump->startWithTarget(probe);
    jump->update(0.5f);
    EXPECT_EQ(probe->getPosition(), (Vec2{50, 40}));  // the top of the hop
    jump->update(1);
    EXPECT_EQ(probe->getPosition(), (Vec2{100, 0}));

    RefPtr<ActionInterval> twice(JumpTo::create(1, Vec2{100, 0}, 40, 2));
    probe->setPosition(0, 0);
    twice->startWithTarget(probe);
    twice->update(0.5f);  // between the two hops, on the ground
    EXPECT_NEAR(probe->getPositionY(), 0, 1e-4);

    // B(½) = (P0 + 3·P1 + 3·P2 + P3) / 8
    RefPtr<ActionInterval> curve(BezierTo::create(1, BezierConfig{{0, 80}, {80, 80}, {80, 0}}));
    probe->setPosition(0, 0);
    curve->startWithTarget(probe);
    curve->update(0.5f);
    EXPECT_NEAR(probe->getPositionX(), 40, 1e-4);
    EXPECT_NEAR(probe->getPositionY(), 60, 1e-4);
    RefPtr<ActionInterval> relative(BezierBy::create(1, BezierConfig{{0, 80}, {80, 80}, {80, 0}}));
    probe->setPosition(10, 10);
    relative->startWithTarget(probe);
    relative->update(1);
    EXPECT_EQ(probe->getPosition(), (Vec2{90, 10}));
}

TEST_F(CoreActions, SequencesRunInstantActionsOnceInTurn) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(
        CallFunc::create([&] { log.push_back("start"); }), MoveTo::create(0.5f, Vec2{10, 0}),
        CallFunc::create([&] { log.push_back("x=" + std::to_string(static_cast<int>(node->getPositionX()))); }),
        DelayTime::create(0.5f), Hide::create(), Place::create(Vec2{-1, -1}),
        CallFunc::create([&] { log.push_back("end"); })));
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    stepFrames(29);  // 0.5 s: the move ends and the next instant runs in the same frame
    EXPECT_EQ(log, (std::vector<std::string>{"start", "x=10"}));
    EXPECT_TRUE(node->isVisible());
    stepFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "x=10", "end"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), (Vec2{-1, -1}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // Only instant or zero-length parts: all done in the first frame.
    log.clear();
    node->runAction(Sequence::create({CallFunc::create([&] { log.push_back("a"); }), MoveTo::create(0, Vec2{5, 5}),
                                      Show::create(), CallFunc::create([&] { log.push_back("b"); })}));
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->getPosition(), (Vec2{5, 5}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(CoreActions, SpawnsAndNestedRepeats) {
    int calls = 0;
    auto* spawn = Spawn::create(MoveBy::create(1, Vec2{60, 0}), ScaleTo::create(0.5f, 2),
                                Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(spawn);
    stepFrames(30);
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(calls, 1);
    stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(calls, 1);

    // 2 × (3 × (a step right, a count)), inner rounds 0.1 s each.
    int rounds = 0;
    node->setPosition(0, 0);
    auto* inner =
        Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2{1, 0}), CallFunc::create([&] { ++rounds; })), 3);
    node->runAction(Repeat::create(inner, 2));
    stepFrames(18);  // 0.3 s
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3);
    stepFrames(18);
    EXPECT_EQ(rounds, 6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // An instant action repeated runs all its rounds at once.
    int instant = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 4));
    stepFrames(1);
    EXPECT_EQ(instant, 4);
}

TEST_F(CoreActions, RepeatForeverCarriesLeftoverTime) {
    int beats = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++beats; }))));
    stepFrames(60);
    EXPECT_EQ(beats, 10);
    director->step(0.35f);  // a long frame covers three more rounds
    EXPECT_EQ(beats, 13);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);

    int ticks = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++ticks; }))));
    stepFrames(3);
    EXPECT_EQ(ticks, 3);  // a zero-length round runs once a frame
}

// The back-and-forth every busy screen runs: legs end exactly, rounds follow
// each other without drift, and stopping mid-leg stops only the leg running.
TEST_F(CoreActions, BackAndForthForeverAndStoppedMidLeg) {
    // Kept, to look at the legs once the manager has let go of them.
    RefPtr<MoveBy> out(MoveBy::create(0.5f, Vec2{10, 0}));
    RefPtr<MoveBy> back(MoveBy::create(0.5f, Vec2{-10, 0}));
    auto* forever = RepeatForever::create(Sequence::create(out.get(), back.get()));
    node->runAction(forever);
    const std::pair<int, float> expected[] = {{15, 5}, {30, 10}, {45, 5}, {60, 0}, {90, 10}, {600, 0}, {615, 5}};
    int frame = 0;
    for (const auto& [at, x] : expected) {
        stepFrames(at - frame);
        frame = at;
        // A leg's end is exact; in between, within rounding.
        if (at % 30 == 0) {
            EXPECT_EQ(node->getPositionX(), x) << "frame " << at;
        } else {
            EXPECT_NEAR(node->getPositionX(), x, 1e-4f) << "frame " << at;
        }
    }
    node->stopAction(forever);
    EXPECT_EQ(out->getTarget(), nullptr);
    EXPECT_EQ(back->getTarget(), nullptr);
    stepFrames(10);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4f);

    // A plain sequence stopped in its second leg leaves the node there.
    node->setPosition(0, 0);
    RefPtr<MoveBy> second(MoveBy::create(0.5f, Vec2{30, 0}));
    auto* seq = Sequence::create(MoveBy::create(0.5f, Vec2{0, 30}), second.get());
    node->runAction(seq);
    stepFrames(40);
    EXPECT_EQ(node->getPositionY(), 30);
    EXPECT_NE(second->getTarget(), nullptr);
    node->stopAction(seq);
    EXPECT_EQ(second->getTarget(), nullptr);
    const Vec2 stoppedAt = node->getPosition();
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), stoppedAt);
}

TEST_F(CoreActions, TagsClonesAndStopping) {
    auto* move = MoveBy::create(1, Vec2{100, 0});
    move->setTag(5);
    Action* copy = move->clone();
    EXPECT_EQ(copy->getTag(), 5);
    node->runAction(move);
    node->runAction(copy);
    auto* other = FadeOut::create(1);
    other->setTag(6);
    node->runAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3);
    EXPECT_EQ(node->getActionByTag(6), other);

    node->stopActionByTag(5);  // the first with the tag
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    node->runAction(move->clone());
    node->stopAllActionsByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    node->stopAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // A clone runs on its own; the original keeps its state.
    node->setPosition(0, 0);
    auto* seq = Sequence::create(MoveBy::create(0.5f, Vec2{10, 0}), MoveBy::create(0.5f, Vec2{0, 10}));
    node->runAction(seq->clone());
    node->runAction(seq->clone());
    stepFrames(60);
    EXPECT_EQ(node->getPosition(), (Vec2{20, 20}));

    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(CoreActions, ActionsOnNodesOffStageOrGone) {
    // Never on stage: the action waits.
    RefPtr<Node> loose(Node::create());
    loose->runAction(MoveTo::create(0.1f, Vec2{9, 9}));
    stepFrames(10);
    EXPECT_EQ(loose->getPosition(), Vec2::ZERO);
    scene->addChild(loose);
    stepFrames(6);
    EXPECT_EQ(loose->getPosition(), (Vec2{9, 9}));

    // The callback removes the very node the sequence runs on.
    Node* self = node;
    node = nullptr;
    self->runAction(
        Sequence::create(CallFunc::create([self] { self->removeFromParent(); }), MoveBy::create(1, Vec2{1, 1})));
    stepFrames(3);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0);

    // RemoveSelf inside a sequence, and a node that already left.
    RefPtr<Node> goner(Node::create());
    scene->addChild(goner);
    goner->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
    stepFrames(4);
    EXPECT_EQ(goner->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // loose
    stepFrames(1);

    // A callback that stops every action of its node in the middle of a sequence.
    Node* stopper = Node::create();
    scene->addChild(stopper);
    bool after = false;
    stopper->runAction(Sequence::create(CallFunc::create([stopper] { stopper->stopAllActions(); }),
                                        CallFunc::create([&] { after = true; })));
    stepFrames(2);
    EXPECT_FALSE(after);
}

// A call-function step starts more actions than the running list holds room
// for and stops ones further down the list: the new ones take their first step
// next frame, the stopped ones never step again.
TEST_F(CoreActions, ActionsStartedAndStoppedDuringAStep) {
    constexpr int kStarted = 400;
    std::vector<Node*> movers;
    for (int i = 0; i < kStarted; ++i) {
        movers.push_back(Node::create());
        scene->addChild(movers.back());
    }
    Node* doomed = Node::create();
    scene->addChild(doomed);
    node->runAction(CallFunc::create([&] {
        for (Node* m : movers) m->runAction(MoveBy::create(1, Vec2{60, 0}));
        doomed->stopAllActions();
    }));
    doomed->runAction(MoveBy::create(1, Vec2{0, 60}));

    stepFrames(1);
    EXPECT_EQ(doomed->getPosition(), Vec2::ZERO);
    EXPECT_EQ(movers.front()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(movers.back()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), kStarted);
    stepFrames(1);
    EXPECT_FLOAT_EQ(movers.front()->getPositionX(), 1);
    EXPECT_FLOAT_EQ(movers.back()->getPositionX(), 1);
    stepFrames(59);
    EXPECT_EQ(movers.back()->getPosition(), (Vec2{60, 0}));
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0);
}

// Every composite meets a part that removes the node it runs on (its last
// reference) and stops cleanly; the sanitizer build would catch a stale touch.
TEST_F(CoreActions, CompositesSurviveAPartThatRemovesTheirNode) {
    using Make = std::function<Action*(FiniteTimeAction * removal)>;
    const std::pair<const char*, Make> wrappers[] = {
        {"sequence",
         [](FiniteTimeAction* r) {
             return Sequence::create(r, MoveBy::create(1, Vec2{1, 0}));
         }},
        {"spawn",
         [](FiniteTimeAction* r) {
             return Spawn::create(r, MoveBy::create(1, Vec2{1, 0}));
         }},
        {"repeat", [](FiniteTimeAction* r) { return Repeat::create(Sequence::create(r, DelayTime::create(0.1f)), 3); }},
        {"forever",
         [](FiniteTimeAction* r) { return RepeatForever::create(Sequence::create(DelayTime::create(0.02f), r)); }},
        {"ease", [](FiniteTimeAction* r) { return EaseIn::create(Sequence::create(DelayTime::create(0.02f), r), 2); }},
    };
    for (const auto& [name, make] : wrappers) {
        Node* victim = Node::create();
        scene->addChild(victim);
        stepFrames(1);  // the pool lets go: the scene holds the only reference
        victim->runAction(make(CallFuncN::create([](Node* n) { n->removeFromParent(); })));
        stepFrames(5);
        EXPECT_EQ(scene->getChildrenCount(), 1u) << name;  // the fixture's node
        EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0) << name;
    }
}

TEST_F(CoreActions, BadDurationsAndMisuseAreLogged) {
    auto* move = MoveTo::create(-1, Vec2{4, 4});
    EXPECT_EQ(move->getDuration(), 0);
    EXPECT_TRUE(logged("not a non-negative time"));
    node->runAction(move);
    node->runAction(move);  // the same action twice
    EXPECT_TRUE(logged("already running"));
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), (Vec2{4, 4}));
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    auto* seq = Sequence::create({MoveBy::create(0.1f, Vec2{1, 0}), nullptr});
    ASSERT_NE(seq, nullptr);
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.1f);
}
