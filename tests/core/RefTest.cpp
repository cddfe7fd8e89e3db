/*
 * Checks who owns a reference-counted object and when it dies. A created object starts with one
 * reference held by the autorelease pool, and stepping a frame drops that reference; RefPtr
 * holders and parent nodes add their own. The tests follow the counts through these hand-overs,
 * with Counted and Ref::liveCount() showing when objects are really destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "tests/core/CoreFixture.h"

using namespace engine;
using coretest::CoreFixture;

namespace {

// Tracks its live instances in a static count, so a test can see destruction without touching a
// freed object. init passes its argument back, which lets a test make creation fail at will.
class Counted : public Ref {
public:
    bool init(bool succeed) { return succeed; }
    static int alive;
    Counted() { ++alive; }

protected:
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

}  // namespace

using CoreRef = CoreFixture;

TEST_F(CoreRef, CreatedObjectsLiveUntilTheEndOfTheFrameUnlessKept) {
    Counted* loose = createRef<Counted>(true);
    Counted* kept = createRef<Counted>(true);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getReferenceCount(), 1);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(loose));
    RefPtr<Counted> holder(kept);
    EXPECT_EQ(kept->getReferenceCount(), 2);
    EXPECT_EQ(Counted::alive, 2);
    stepFrames(1);
    EXPECT_EQ(Counted::alive, 1);  // the loose one went with the pool
    EXPECT_EQ(kept->getReferenceCount(), 1);

    RefPtr<Counted> copy = holder;
    RefPtr<Counted> moved = std::move(copy);
    // The two are holder and moved: moving handed over copy's reference without adding one.
    EXPECT_EQ(kept->getReferenceCount(), 2);
    EXPECT_FALSE(copy);
    RefPtr<Counted>& same = holder;
    holder = same;  // assigning to itself keeps the object
    moved.reset();
    EXPECT_EQ(kept->getReferenceCount(), 1);
    holder.reset();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(CoreRef, AFailedInitGivesNullAndFreesTheObject) {
    EXPECT_EQ(createRef<Counted>(false), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_FALSE(AutoreleasePool::getInstance().contains(nullptr));
}

TEST_F(CoreRef, ChildrenAreOwnedByTheirParent) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    stepFrames(1);
    EXPECT_EQ(child->getReferenceCount(), 1);  // the parent's
    RefPtr<Node> keep(child);
    parent->removeChild(child);
    EXPECT_EQ(child->getReferenceCount(), 1);  // ours
    EXPECT_EQ(child->getParent(), nullptr);

    // A parent dropped with children still attached lets them go too.
    parent->addChild(Node::create());
    // The new child still has the pool's reference, so it outlives the parent until the frame
    // steps. The first child is not among the two that go, as keep holds it.
    const long before = Ref::liveCount();
    parent.reset();
    stepFrames(1);
    EXPECT_EQ(Ref::liveCount(), before - 2);
}
