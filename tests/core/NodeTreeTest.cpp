/*
 * Covers the node tree: drawing order, cached transforms, colour cascade, lookup, misuse and the
 * enter and exit callbacks. A probe node records what the engine does to it: its name when drawn,
 * its last world transform, and how often it came on and off stage. Most tests build a small tree
 * under the fixture's scene, step frames and read those records or the node's state. Nodes taken
 * off the tree but used afterwards are held by a counted reference, because the parent's own
 * reference goes with the removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "tests/core/CoreFixture.h"

using namespace engine;
using coretest::CoreFixture;
using coretest::RecordingCanvas;

namespace {

// Writes its name into a shared list when drawn, and counts stage callbacks.
class Probe : public Node {
public:
    static Probe* create(const std::string& name, std::vector<std::string>* drawn = nullptr) {
        Probe* p = createRef<Probe>();
        p->setName(name);
        p->drawn = drawn;
        return p;
    }
    void draw(Canvas&, const AffineTransform& nodeToWorld) override {
        // The list is optional and belongs to the test; a probe without one still records its
        // transform.
        if (drawn) drawn->push_back(getName());
        lastWorld = nodeToWorld;
    }
    void onEnter() override {
        // The base call does the real stage work, so an override that left it out would break the
        // running state the tests check.
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        ++exits;
        Node::onExit();
    }
    std::vector<std::string>* drawn = nullptr;
    AffineTransform lastWorld;
    int enters = 0;
    int exits = 0;
};

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

}  // namespace

using CoreNodeTree = CoreFixture;

TEST_F(CoreNodeTree, DrawOrderFollowsZThenArrival) {
    RecordingCanvas canvas;
    director->setCanvas(&canvas);
    std::vector<std::string> drawn;
    Probe* parent = Probe::create("parent", &drawn);
    scene->addChild(parent);
    parent->addChild(Probe::create("a", &drawn), 0);
    parent->addChild(Probe::create("b", &drawn), -1);
    parent->addChild(Probe::create("c", &drawn), 0);
    parent->addChild(Probe::create("d", &drawn), 1);
    parent->addChild(Probe::create("e", &drawn), -1);
    stepFrames(1);
    // Children with negative z come before the parent, the others after it, and equal z keeps the
    // order of arrival: b and e at −1, then a and c at 0, then d at 1.
    EXPECT_EQ(joined(drawn), "b e parent a c d");

    // Moving a to z 1 places it after d, the earlier arrival at that z.
    drawn.clear();
    parent->getChildByName("a")->setLocalZOrder(1);
    stepFrames(1);
    EXPECT_EQ(joined(drawn), "b e parent c d a");

    // Setting the same z again keeps the order.
    drawn.clear();
    parent->getChildByName("c")->setLocalZOrder(0);
    stepFrames(1);
    EXPECT_EQ(joined(drawn), "b e parent c d a");

    // A hidden node hides its subtree.
    drawn.clear();
    parent->setVisible(false);
    stepFrames(1);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(CoreNodeTree, CachedWorldTransformFollowsAncestorsEvenWhileHidden) {
    RecordingCanvas canvas;
    director->setCanvas(&canvas);
    Node* parent = Node::create();
    Node* middle = Node::create();
    Probe* leaf = Probe::create("leaf");
    scene->addChild(parent);
    parent->addChild(middle);
    middle->addChild(leaf);
    leaf->setPosition(1, 1);
    stepFrames(1);
    EXPECT_EQ(leaf->lastWorld.apply(Vec2{}), (Vec2{1, 1}));

    // Only the ancestor changes here; the leaf is not touched, so its cached transform has to
    // notice a change two levels up.
    parent->setPosition(10, 0);
    stepFrames(1);
    EXPECT_EQ(leaf->lastWorld.apply(Vec2{}), (Vec2{11, 1}));

    middle->setVisible(false);
    // The move happens while the middle node is hidden and the leaf is not drawn. The change must
    // not be lost in the frame that skips them, or the leaf would reappear at (11, 1).
    parent->setPosition(20, 0);
    stepFrames(1);
    middle->setVisible(true);
    stepFrames(1);
    EXPECT_EQ(leaf->lastWorld.apply(Vec2{}), (Vec2{21, 1}));
    // The cached transform and the one worked out on demand have to agree once the frame has
    // refreshed the cache.
    EXPECT_EQ(leaf->getCachedNodeToWorld().apply(Vec2{}), leaf->convertToWorldSpace(Vec2{}));
}

TEST_F(CoreNodeTree, OpacityAndColourCascadeOnlyWhenAskedFor) {
    Node* container = Node::create();
    Node* child = Node::create();
    container->addChild(child);
    container->setOpacity(0);
    container->setColor(Color3B{255, 0, 0});
    // An invisible container keeps its children seen.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    // The container's values were set before the cascade was switched on, so switching it on must
    // itself pass them down to the existing child.
    container->setCascadeOpacityEnabled(true);
    container->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
    container->setOpacity(128);
    child->setOpacity(128);
    // The two opacities multiply as fractions of 255: 128 · 128 / 255 ≈ 64. The child's own
    // opacity stays as it was set, so the cascade can be worked out again.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);

    // A child added later picks up the cascade too.
    Node* late = Node::create();
    container->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST_F(CoreNodeTree, LayerColorDrawsItsRectangleInDisplayedColour) {
    RecordingCanvas canvas;
    director->setCanvas(&canvas);
    LayerColor* layer = LayerColor::create(Color4B{10, 20, 30, 200}, 40, 30);
    layer->setPosition(5, 6);
    scene->addChild(layer);
    stepFrames(1);
    ASSERT_EQ(canvas.calls.size(), 1u);
    const auto& call = canvas.calls[0];
    // Two triangles share a diagonal, so four corners serve six indices.
    EXPECT_EQ(call.indexCount, 6);
    ASSERT_EQ(call.vertices.size(), 4u);
    EXPECT_EQ(call.vertices[0].position, (Vec2{5, 6}));
    // Vertex 2 is the corner opposite vertex 0: 5 + 40 = 45 and 6 + 30 = 36.
    EXPECT_EQ(call.vertices[2].position, (Vec2{45, 36}));
    EXPECT_EQ(call.vertices[0].color, (Color4B{10, 20, 30, 200}));
    layer->setOpacity(0);
    stepFrames(1);
    // A fully transparent layer issues no draw call. The check also relies on the canvas dropping
    // the calls of the previous frame.
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(CoreNodeTree, ChildLookupAndRemoval) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* tagged = Node::create();
    parent->addChild(tagged, 0, 7);
    parent->addChild(Node::create(), 0, std::string("named"));
    EXPECT_EQ(tagged->getTag(), 7);
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    // The untagged child must not be found by the marker for having no tag, so this lookup gives
    // null although such a child exists.
    EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), nullptr);
    EXPECT_NE(parent->getChildByName("named"), nullptr);
    EXPECT_EQ(tagged->getParent(), parent);
    EXPECT_EQ(tagged->getScene(), scene);

    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    parent->removeChildByName("named");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->addChild(Node::create());
    parent->addChild(Node::create());
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(CoreNodeTree, MisuseIsLoggedAndLeavesTheTreeIntact) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    a->addChild(b);

    scene->addChild(b);  // already has a parent
    EXPECT_EQ(b->getParent(), a);
    EXPECT_TRUE(logged("already has a parent"));

    Node* root = Node::create();
    Node* leaf = Node::create();
    root->addChild(leaf);
    leaf->addChild(root);  // would make a cycle
    root->addChild(root);
    // Both bad calls must leave the root without a parent and with the leaf as its one child; a
    // cycle would make walks over the tree endless.
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_TRUE(logged("own subtree"));

    // Without this reference the first removal could free the node, and the calls after it would
    // use a dangling pointer.
    RefPtr<Node> keep(b);
    b->removeFromParent();
    logLines.clear();
    b->removeFromParent();  // removed twice
    a->removeChild(b);
    // Removing a node that has no parent and removing one that is not a child each log one line;
    // the null child and the unknown tag below add two more.
    EXPECT_EQ(logLines.size(), 2u);
    scene->addChild(nullptr);
    scene->removeChildByTag(12345);
    EXPECT_EQ(logLines.size(), 4u);
    // The count is read after a frame, so that releases put off until then have gone through.
    stepFrames(1);
    EXPECT_EQ(keep->getReferenceCount(), 1);  // only ours is left
}

TEST_F(CoreNodeTree, EnterAndExitFollowTheStage) {
    Probe* outer = Probe::create("outer");
    Probe* inner = Probe::create("inner");
    outer->addChild(inner);
    EXPECT_FALSE(inner->isRunning());
    scene->addChild(outer);
    // Entering the stage reaches the whole subtree: the inner node was attached while its parent
    // was off stage and starts running only now.
    EXPECT_TRUE(inner->isRunning());
    EXPECT_EQ(inner->enters, 1);

    RefPtr<Probe> keep(outer);
    outer->removeFromParentAndCleanup(false);
    EXPECT_FALSE(inner->isRunning());
    EXPECT_EQ(inner->exits, 1);
    scene->addChild(outer);
    EXPECT_EQ(inner->enters, 2);
}

TEST_F(CoreNodeTree, RemovalWithoutCleanupPausesAndReturnResumes) {
    Node* mover = Node::create();
    scene->addChild(mover);
    // At 60 frames a second this moves one point per frame, so 30 frames give x = 30.
    mover->runAction(MoveBy::create(1, Vec2{60, 0}));
    int ticks = 0;
    mover->schedule([&](float) { ++ticks; }, "tick");
    stepFrames(30);
    EXPECT_NEAR(mover->getPositionX(), 30, 1e-3);
    EXPECT_EQ(ticks, 30);

    RefPtr<Node> keep(mover);
    // Skipping the clean-up keeps the action and the scheduled callback but pauses them; the ten
    // frames that follow must advance neither.
    mover->removeFromParentAndCleanup(false);
    stepFrames(10);
    EXPECT_NEAR(mover->getPositionX(), 30, 1e-3);
    EXPECT_EQ(ticks, 30);

    scene->addChild(mover);
    stepFrames(30);
    // 30 frames before the removal and 30 after it complete the one-second move, so the frames
    // spent off stage do not count.
    EXPECT_EQ(mover->getPositionX(), 60);
    EXPECT_EQ(ticks, 60);

    // With clean-up everything stops for good.
    mover->runAction(MoveBy::create(1, Vec2{60, 0}));
    mover->removeFromParent();
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(mover->isScheduled("tick"));
}

TEST_F(CoreNodeTree, ChildrenMayChangeTheTreeFromTheirStageCallbacks) {
    // A child that, on entering, adds a sibling and removes an earlier one.
    struct Rearranger : Node {
        // A borrowed pointer; the holder keeps the victim alive until it is removed.
        Node* victim = nullptr;
        void onEnter() override {
            Node::onEnter();
            // This changes the parent's list of children while the parent is still walking it to
            // bring them on stage.
            getParent()->addChild(Node::create());
            // The victim stands earlier in the list, so its removal shifts the later children
            // down; a walk by bare index would then skip the next one.
            if (victim) victim->removeFromParent();
        }
    };
    Node* holder = Node::create();
    Node* first = Node::create();
    auto* rearranger = new Rearranger();
    // Gives up the reference that came with new, so that the holder's own reference is what keeps
    // the node alive.
    rearranger->autorelease();
    rearranger->victim = first;
    Node* last = Node::create();
    holder->addChild(first);
    holder->addChild(rearranger);
    holder->addChild(last);
    scene->addChild(holder);
    EXPECT_TRUE(rearranger->isRunning());
    EXPECT_TRUE(last->isRunning());
    EXPECT_EQ(holder->getChildrenCount(), 3u);  // first left, one came
    // The sibling added during the walk must have entered too, and exactly as much as those there
    // from the start.
    for (Node* child : holder->getChildren()) EXPECT_TRUE(child->isRunning());
}
